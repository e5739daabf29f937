#include "tools/plugin_loader.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

#include <vector>

namespace ombrix {

namespace {

template <typename F>
F as_function(void* address) {
    // Through a generic function pointer first: object to function pointer casts warn otherwise.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(address));
}

struct ExportSpec {
    const char* name;
    unsigned ordinal;
};

constexpr ExportSpec exports[] = {
    {"ombrix_external", 1},     {"user_definition", 3}, {"version_info", 4},
    {"simulation_setup", 5},    {"simulation_shutdown", 6}, {"set_gv", 7},
    {"funcversion_info", 8},    {"ombrix_last_error", 9},
};

}  // namespace

PluginLibrary::~PluginLibrary() { close(); }

#if defined(_WIN32)

bool PluginLibrary::open(const std::string& path) {
    close();
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        error_ = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    handle_ = reinterpret_cast<void*>(module);
    return true;
}

void PluginLibrary::close() {
    if (handle_ != nullptr) FreeLibrary(reinterpret_cast<HMODULE>(handle_));
    handle_ = nullptr;
}

void* PluginLibrary::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
}

void* PluginLibrary::symbol_by_ordinal(unsigned ordinal) const {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_),
                                                  MAKEINTRESOURCEA(ordinal)));
}

const char* plugin_file_name() { return "if97_ombrix.dll"; }

std::string default_plugin_path() {
    std::vector<char> buffer(32768);
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    std::string path(buffer.data(), length);
    const auto slash = path.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + plugin_file_name();
}

#else

namespace {

// Whether the ELF file at `path` holds everything its headers point to: a truncated or damaged
// shared object would otherwise be mapped and fault (SIGBUS) inside the loader. Files that are
// not 64-bit ELF are left to dlopen, which refuses them with its own message.
bool elf_complete(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return true;  // dlopen says why
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    const std::size_t size = bytes.size();
    if (size < 4 || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) return true;
    const auto damaged = [&](const char* what) {
        error = "the plug-in file " + path + " is truncated or damaged (" + what + ")";
        return false;
    };
    if (size < sizeof(Elf64_Ehdr) || bytes[EI_CLASS] != ELFCLASS64) return damaged("no complete ELF header");
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto inside = [size](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    if (header.e_phentsize != sizeof(Elf64_Phdr) ||
        !inside(header.e_phoff, static_cast<std::uint64_t>(header.e_phnum) * sizeof(Elf64_Phdr)))
        return damaged("program headers beyond the end");
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD && !inside(segment.p_offset, segment.p_filesz))
            return damaged("a segment beyond the end");
    }
    if (header.e_shnum != 0 && !inside(header.e_shoff, static_cast<std::uint64_t>(header.e_shnum) * header.e_shentsize))
        return damaged("section headers beyond the end");
    return true;
}

}  // namespace

bool PluginLibrary::open(const std::string& path) {
    close();
    if (!elf_complete(path, error_)) return false;
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = reason ? reason : ("cannot load " + path);
        return false;
    }
    return true;
}

void PluginLibrary::close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}

void* PluginLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

void* PluginLibrary::symbol_by_ordinal(unsigned /*ordinal*/) const { return nullptr; }

const char* plugin_file_name() { return "if97_ombrix.so"; }

std::string default_plugin_path() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    std::string path = length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : "";
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    const std::string beside = folder + plugin_file_name();
#ifdef IF97_INSTALLED_PLUGIN_FROM_BIN
    // Installed: the program in bin/, the plug-in in the library folder.
    if (access(beside.c_str(), F_OK) != 0) {
        const std::string installed = folder + IF97_INSTALLED_PLUGIN_FROM_BIN + "/" + plugin_file_name();
        if (access(installed.c_str(), F_OK) == 0) return installed;
    }
#endif
    return beside;
}

#endif

bool PluginLibrary::resolve(PluginApi& api) {
    void* addresses[sizeof exports / sizeof exports[0]];
    for (std::size_t i = 0; i < sizeof exports / sizeof exports[0]; ++i) {
        addresses[i] = symbol(exports[i].name);
        if (addresses[i] == nullptr) {
            error_ = std::string("the plug-in does not export ") + exports[i].name;
            return false;
        }
#if defined(_WIN32)
        if (symbol_by_ordinal(exports[i].ordinal) != addresses[i]) {
            error_ = std::string("export ") + exports[i].name + " is not at ordinal " +
                     std::to_string(exports[i].ordinal);
            return false;
        }
#endif
    }
    api.ombrix_external = as_function<ExternalFn>(addresses[0]);
    api.user_definition = as_function<UserDefinitionFn>(addresses[1]);
    api.version_info = as_function<VersionFn>(addresses[2]);
    api.simulation_setup = as_function<SimulationFn>(addresses[3]);
    api.simulation_shutdown = as_function<SimulationFn>(addresses[4]);
    api.set_gv = as_function<SetGvFn>(addresses[5]);
    api.funcversion_info = as_function<VersionFn>(addresses[6]);
    api.ombrix_last_error = as_function<LastErrorFn>(addresses[7]);
    return true;
}

}  // namespace ombrix
