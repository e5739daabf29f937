// Makes a crash end the process with a non-zero status. Under wine a crashing process may
// otherwise exit with status 0, which would turn a crash into a pass.
#pragma once

namespace ombrix {

// On Windows: no error dialogs, and an unhandled exception prints a marker and terminates the
// process with status 99. Elsewhere nothing needs doing.
void install_crash_guard();

}  // namespace ombrix
