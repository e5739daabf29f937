// Loads the plug-in as the host does: by path, at run time, resolving the exports by name (and on
// Windows also by ordinal). The one place that knows dlopen and LoadLibrary.
#pragma once

#include <stdint.h>

#include <string>

#include "interface/if97_ombrix.h"  // the C types of the entry points

namespace ombrix {

// The plug-in's entry points, resolved by name: one function pointer per row of
// interface/entry_points.inc, under its name.
struct PluginApi {
#define IF97_ENTRY_POINT(ordinal, name, result, parameters, what) result(*name) parameters = nullptr;
#include "interface/entry_points.inc"
#undef IF97_ENTRY_POINT
};

class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    // Loads the library at `path` (a bare name is the file in the current folder: the loader never
    // searches for it); on failure returns false and sets error().
    bool open(const std::string& path);
    // Unloads the library (also done by the destructor).
    void close();
    bool is_open() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Address of the export `name`, or null.
    void* symbol(const char* name) const;
    // Address of the export with `ordinal` (Windows); null where the platform has no ordinals.
    void* symbol_by_ordinal(unsigned ordinal) const;

    // Resolves every entry point; false (and error()) if one of the host's or ombrix_last_error is
    // missing, while a later one an older build lacks stays null. On Windows each is also
    // resolved by its ordinal and must be the same function.
    bool resolve(PluginApi& api);

private:
    void* handle_ = nullptr;
    std::string error_;
};

// File name of the plug-in on this platform: if97_ombrix.so or if97_ombrix.dll.
const char* plugin_file_name();
// Path of the plug-in in the folder of the running executable (or, installed, in the library
// folder beside bin/).
std::string default_plugin_path();
// The file a plug-in PATH the user gives names: PATH itself where it has a folder in it; a bare
// name is the file in the current folder where that exists, else the one beside the running
// program, else the one in the installed plug-in folder; the current folder's where none has it
// (so that the error names it). Always with a folder: what is checked is what is loaded.
std::string find_plugin(const std::string& given);
// Whether `path` names a folder (has a separator in it).
bool has_folder(const std::string& path);
// `path` with a folder: ./path for a bare name.
std::string explicit_path(const std::string& path);

}  // namespace ombrix
