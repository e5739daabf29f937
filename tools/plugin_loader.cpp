#include "tools/plugin_loader.hpp"

#include <sys/stat.h>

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

// A plug-in is a few megabytes; a file far larger is no plug-in, and is not read.
constexpr long long largest_plugin_file = 256LL << 20;

// Whether `path` names a regular file of a plug-in's size: a device (/dev/zero), a FIFO or a
// folder would be read without end, block, or make no sense.
bool loadable_file(const std::string& path, std::string& error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = "cannot load " + path + ": no such file";
        return false;
    }
    if ((info.st_mode & S_IFMT) != S_IFREG) {
        error = "cannot load " + path + ": not a regular file (a plug-in is a file, not a device, a FIFO or a folder)";
        return false;
    }
    if (static_cast<long long>(info.st_size) > largest_plugin_file) {
        error = "cannot load " + path + ": " + std::to_string(static_cast<long long>(info.st_size)) +
                " bytes, far larger than a plug-in";
        return false;
    }
    return true;
}

}  // namespace

bool has_folder(const std::string& path) {
#if defined(_WIN32)
    return path.find_first_of("/\\:") != std::string::npos;
#else
    return path.find('/') != std::string::npos;
#endif
}

std::string explicit_path(const std::string& path) {
#if defined(_WIN32)
    return has_folder(path) ? path : ".\\" + path;
#else
    return has_folder(path) ? path : "./" + path;
#endif
}

PluginLibrary::~PluginLibrary() { close(); }

#if defined(_WIN32)

bool PluginLibrary::open(const std::string& given) {
    close();
    // The file checked is the file loaded: a bare name is the file in the current folder, never
    // one LoadLibrary would search its folders for.
    const std::string path = explicit_path(given);
    if (!loadable_file(path, error_)) return false;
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
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), MAKEINTRESOURCEA(ordinal)));
}

const char* plugin_file_name() { return "if97_ombrix.dll"; }

namespace {

// The folder of the running program, with its final separator.
std::string program_folder() {
    std::vector<char> buffer(32768);
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    std::string path(buffer.data(), length);
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// `name` beside the program where it is there; "" where not.
std::string beside_program(const std::string& name) {
    const std::string beside = program_folder() + name;
    return exists(beside) ? beside : "";
}

}  // namespace

std::string default_plugin_path() { return program_folder() + plugin_file_name(); }

#else

namespace {

// Whether the ELF file at `path` is whole and consistent in everything the system's loader trusts
// before it runs any of the plug-in's code: the ELF header (64-bit, this machine, a shared
// object), the program headers (each loaded segment inside the file, its file part within its
// memory part, aligned, the segments in order and apart), and the dynamic section (inside the
// file, and every table it points to, with its size, inside a loaded segment). A truncated or
// damaged shared object would otherwise be mapped and fault inside the loader. Files that are not
// ELF are left to dlopen, which refuses them with its own message.
constexpr unsigned largest_program_header_count = 256;

bool elf_consistent(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return true;  // dlopen says why
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; bytes.size() <= static_cast<std::size_t>(largest_plugin_file) &&
                        (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    const std::uint64_t size = bytes.size();
    if (size < 4 || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) return true;
    const auto damaged = [&](const char* what) {
        error = "the plug-in file " + path + " is truncated or damaged (" + what + ")";
        return false;
    };
    const auto inside = [size](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    if (size < sizeof(Elf64_Ehdr) || bytes[EI_CLASS] != ELFCLASS64) return damaged("no complete 64-bit ELF header");
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
#if defined(__x86_64__)
    constexpr unsigned machine = EM_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned machine = EM_AARCH64;
#else
    const unsigned machine = header.e_machine;
#endif
    if (bytes[EI_DATA] != ELFDATA2LSB || bytes[EI_VERSION] != EV_CURRENT || header.e_type != ET_DYN ||
        header.e_machine != machine || header.e_ehsize != sizeof(Elf64_Ehdr))
        return damaged("not a shared object of this machine");
    // A shared object has a handful of program headers; 0xFFFF (PN_XNUM) would defer the count to
    // a section header, which no loadable plug-in needs.
    if (header.e_phnum >= largest_program_header_count) return damaged("an implausible number of program headers");
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
        !inside(header.e_phoff, static_cast<std::uint64_t>(header.e_phnum) * sizeof(Elf64_Phdr)))
        return damaged("program headers beyond the end");
    if (header.e_shnum != 0 && !inside(header.e_shoff, static_cast<std::uint64_t>(header.e_shnum) * header.e_shentsize))
        return damaged("section headers beyond the end");
    std::vector<Elf64_Phdr> loads;
    Elf64_Phdr dynamic{};
    bool has_dynamic = false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) {
            const std::uint64_t align = segment.p_align;
            if (!inside(segment.p_offset, segment.p_filesz)) return damaged("a segment beyond the end");
            if (segment.p_filesz > segment.p_memsz || segment.p_memsz > size + largest_plugin_file)
                return damaged("a segment of impossible size");
            if ((align & (align - 1)) != 0 || (align > 1 && (segment.p_vaddr - segment.p_offset) % align != 0))
                return damaged("a misaligned segment");
            if (!loads.empty() && segment.p_vaddr < loads.back().p_vaddr + loads.back().p_memsz)
                return damaged("segments out of order or overlapping");
            if (segment.p_vaddr > (1ULL << 40)) return damaged("a segment far out of place");
            loads.push_back(segment);
        } else if (segment.p_type == PT_DYNAMIC) {
            dynamic = segment;
            has_dynamic = true;
        }
    }
    if (loads.empty() || !has_dynamic) return damaged("no loaded segments or no dynamic section");
    if (!inside(dynamic.p_offset, dynamic.p_filesz) || dynamic.p_filesz % sizeof(Elf64_Dyn) != 0)
        return damaged("the dynamic section beyond the end");
    // Whether [address, address + length) lies in the file part of one loaded segment.
    const auto mapped = [&](std::uint64_t address, std::uint64_t length) {
        for (const Elf64_Phdr& s : loads)
            if (address >= s.p_vaddr && address - s.p_vaddr <= s.p_filesz &&
                length <= s.p_filesz - (address - s.p_vaddr))
                return true;
        return false;
    };
    if (!mapped(dynamic.p_vaddr, dynamic.p_filesz)) return damaged("the dynamic section outside the loaded segments");
    std::uint64_t value[64] = {};
    bool present[64] = {};
    std::vector<std::uint64_t> needed;
    bool terminated = false;
    for (std::uint64_t at = dynamic.p_offset; at < dynamic.p_offset + dynamic.p_filesz; at += sizeof(Elf64_Dyn)) {
        Elf64_Dyn entry;
        std::memcpy(&entry, bytes.data() + at, sizeof entry);
        if (entry.d_tag == DT_NULL) {
            terminated = true;
            break;
        }
        if (entry.d_tag == DT_NEEDED) needed.push_back(entry.d_un.d_val);
        if (entry.d_tag >= 0 && entry.d_tag < 64) {
            value[entry.d_tag] = entry.d_un.d_val;
            present[entry.d_tag] = true;
        }
        // The GNU hash and version tables, which the loader reads too.
        if ((entry.d_tag == DT_GNU_HASH || entry.d_tag == DT_VERSYM || entry.d_tag == DT_VERDEF ||
             entry.d_tag == DT_VERNEED) &&
            !mapped(entry.d_un.d_ptr, 4))
            return damaged("a symbol or version table outside the loaded segments");
    }
    if (!terminated) return damaged("the dynamic section without its end");
    const auto table = [&](int address_tag, int size_tag) {
        return !present[address_tag] || mapped(value[address_tag], present[size_tag] ? value[size_tag] : 1);
    };
    if (!present[DT_STRTAB] || !present[DT_SYMTAB] || !present[DT_STRSZ]) return damaged("no symbol tables");
    if (!table(DT_STRTAB, DT_STRSZ) || !mapped(value[DT_SYMTAB], sizeof(Elf64_Sym)) || !table(DT_HASH, DT_NULL) ||
        !table(DT_RELA, DT_RELASZ) || !table(DT_JMPREL, DT_PLTRELSZ) || !table(DT_INIT_ARRAY, DT_INIT_ARRAYSZ) ||
        !table(DT_FINI_ARRAY, DT_FINI_ARRAYSZ) || !table(DT_PLTGOT, DT_NULL))
        return damaged("a table of the dynamic section outside the loaded segments");
    if ((present[DT_SYMENT] && value[DT_SYMENT] != sizeof(Elf64_Sym)) ||
        (present[DT_RELAENT] && value[DT_RELAENT] != sizeof(Elf64_Rela)) ||
        (present[DT_INIT_ARRAYSZ] && value[DT_INIT_ARRAYSZ] % sizeof(Elf64_Addr) != 0) ||
        (present[DT_FINI_ARRAYSZ] && value[DT_FINI_ARRAYSZ] % sizeof(Elf64_Addr) != 0))
        return damaged("entries of the dynamic section of impossible size");
    for (std::uint64_t name : needed)
        if (name >= value[DT_STRSZ]) return damaged("a needed library without a name");
    return true;
}

}  // namespace

bool PluginLibrary::open(const std::string& given) {
    close();
    // The file checked is the file loaded: a bare name is the file in the current folder, never
    // one the loader would search the library path for.
    const std::string path = explicit_path(given);
    if (!loadable_file(path, error_) || !elf_consistent(path, error_)) return false;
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

namespace {

// The folder of the running program, with its final slash.
std::string program_folder() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    std::string path = length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : "";
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// `name` beside the program, else in the installed plug-in folder (the program in bin/, the
// plug-in in the library folder) where it is there; "" where neither has it.
std::string beside_program(const std::string& name) {
    const std::string folder = program_folder();
    const std::string beside = folder + name;
    if (access(beside.c_str(), F_OK) == 0) return beside;
#ifdef IF97_INSTALLED_PLUGIN_FROM_BIN
    const std::string installed = folder + IF97_INSTALLED_PLUGIN_FROM_BIN + "/" + name;
    if (access(installed.c_str(), F_OK) == 0) return installed;
#endif
    return "";
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

std::string default_plugin_path() {
    const std::string found = beside_program(plugin_file_name());
    return found.empty() ? program_folder() + plugin_file_name() : found;
}

#endif

std::string find_plugin(const std::string& given) {
    if (has_folder(given)) return given;
    const std::string here = explicit_path(given);
    if (exists(here)) return here;
    const std::string beside = beside_program(given);
    return beside.empty() ? here : beside;
}

// The last ordinal every build of the plug-in exports.
constexpr unsigned last_required_ordinal = 9;

// One entry point by name (on Windows also by ordinal, which must give the same function).
template <typename F>
bool resolve_one(const PluginLibrary& library, const char* name, [[maybe_unused]] unsigned ordinal, F& function,
                 std::string& error) {
    void* address = library.symbol(name);
    if (address == nullptr) {
        error = std::string("the plug-in does not export ") + name;
        return false;
    }
#if defined(_WIN32)
    if (library.symbol_by_ordinal(ordinal) != address) {
        error = std::string("export ") + name + " is not at ordinal " + std::to_string(ordinal);
        return false;
    }
#endif
    function = as_function<F>(address);
    return true;
}

bool PluginLibrary::resolve(PluginApi& api) {
    // The host's entry points and ombrix_last_error are required; the later ones (the state calls)
    // stay null in an older build, which the callers that need them say.
#define IF97_ENTRY_POINT(ordinal, name, result, parameters, what) \
    if (!resolve_one(*this, #name, ordinal, api.name, error_) && ordinal <= last_required_ordinal) return false;
#include "interface/entry_points.inc"
#undef IF97_ENTRY_POINT
    return true;
}

}  // namespace ombrix
