/*
 * Registers a process-wide filter that turns an unhandled Windows exception into one stderr line
 * and exit status 99; on other platforms the call does nothing.
 */
#include "tools/crash_guard.hpp"

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>

namespace ombrix {

namespace {

LONG WINAPI report_crash(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "CRASH: unhandled exception 0x%08lx\n",
                 info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0ul);
    // TerminateProcess skips the C runtime's exit work, so anything still buffered must be flushed
    // before it.
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 99);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void install_crash_guard() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(report_crash);
}

}  // namespace ombrix

#else

namespace ombrix {

void install_crash_guard() {}

}  // namespace ombrix

#endif
