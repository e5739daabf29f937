// Loads the plug-in as the host does: by path, at run time, resolving the exports by name (and on
// Windows also by ordinal). The one place that knows dlopen and LoadLibrary.
#pragma once

#include <cstdint>
#include <string>

namespace ombrix {

using ExternalFn = std::int32_t (*)(double*, void*, std::int32_t);
using UserDefinitionFn = std::int32_t (*)(std::int32_t, const char**, const char**, std::int32_t*,
                                          std::int32_t*, std::int32_t*, std::int32_t*,
                                          std::int32_t*, std::int32_t*, std::int32_t*,
                                          std::int32_t*);
using VersionFn = std::int32_t (*)();
using SimulationFn = std::int32_t (*)(void*);
using SetGvFn = std::int32_t (*)(void*);
using LastErrorFn = const char* (*)();

// The plug-in's entry points, resolved by name.
struct PluginApi {
    ExternalFn ombrix_external = nullptr;
    UserDefinitionFn user_definition = nullptr;
    VersionFn version_info = nullptr;
    SimulationFn simulation_setup = nullptr;
    SimulationFn simulation_shutdown = nullptr;
    SetGvFn set_gv = nullptr;
    VersionFn funcversion_info = nullptr;
    LastErrorFn ombrix_last_error = nullptr;
};

class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    // Loads the library at `path`; on failure returns false and sets error().
    bool open(const std::string& path);
    // Unloads the library (also done by the destructor).
    void close();
    bool is_open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Address of the export `name`, or null.
    void* symbol(const char* name) const;
    // Address of the export with `ordinal` (Windows); null where the platform has no ordinals.
    void* symbol_by_ordinal(unsigned ordinal) const;

    // Resolves all eight entry points; false (and error()) if one is missing. On Windows each is
    // also resolved by its ordinal and must be the same function.
    bool resolve(PluginApi& api);

private:
    void* handle_ = nullptr;
    std::string error_;
};

// File name of the plug-in on this platform: if97_ombrix.so or if97_ombrix.dll.
const char* plugin_file_name();
// Path of the plug-in in the folder of the running executable.
std::string default_plugin_path();

}  // namespace ombrix
