// The text of the last failure on the calling thread, which ombrix_last_error hands out. Every
// text the library reports has static storage (the error and status tables, the entry points'
// own texts), so a thread keeps only a pointer to it: no copy, no allocation, no destructor, and
// a call that succeeds pays one store.
//
// On ELF platforms the pointer is a thread_local variable; the plug-in is compiled with TLS
// descriptors (-mtls-dialect=gnu2), under which glibc resolves its address without a call of
// __tls_get_addr. The MinGW compiler emulates thread_local through a function of its runtime, so
// on Windows the pointer lives in a slot of the thread's own TLS array (TlsAlloc, once per
// process), two instructions in kernel32 away.
#pragma once

#if defined(_WIN32)
extern "C" __declspec(dllimport) int __stdcall TlsSetValue(unsigned long index, void* value);
extern "C" __declspec(dllimport) void* __stdcall TlsGetValue(unsigned long index);
extern "C" __declspec(dllimport) unsigned long __stdcall GetLastError(void);
extern "C" __declspec(dllimport) void __stdcall SetLastError(unsigned long code);
#endif

namespace ombrix {

#if defined(_WIN32)
extern const unsigned long last_error_slot;

inline void set_last_error(const char* text) { TlsSetValue(last_error_slot, const_cast<char*>(text)); }
// TlsGetValue clears the thread's Windows error code when it succeeds: the caller's is kept.
inline const char* last_error_pointer() {
    const unsigned long caller_code = GetLastError();
    const char* text = static_cast<const char*>(TlsGetValue(last_error_slot));
    SetLastError(caller_code);
    return text;
}
#else
inline thread_local const char* last_error = nullptr;

inline void set_last_error(const char* text) { last_error = text; }
inline const char* last_error_pointer() { return last_error; }
#endif

// After a call that succeeded: "".
inline void clear_last_error() { set_last_error(nullptr); }

inline const char* last_error_text() {
    const char* text = last_error_pointer();
    return text == nullptr ? "" : text;
}

}  // namespace ombrix
