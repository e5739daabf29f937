#include "interface/last_error.hpp"

#if defined(_WIN32)
extern "C" __declspec(dllimport) unsigned long __stdcall TlsAlloc(void);
extern "C" __declspec(dllimport) int __stdcall TlsFree(unsigned long index);

namespace ombrix {

namespace {

// The slot, taken when the DLL is loaded (its static initialisers run in DllMain's attach) and
// given back when it is unloaded. A process with every slot taken (TLS_OUT_OF_INDEXES) gets an
// index TlsSetValue refuses and TlsGetValue reads as null: the calls still work, and
// ombrix_last_error then answers "".
struct Slot {
    unsigned long index = TlsAlloc();
    ~Slot() { TlsFree(index); }
};
const Slot slot;

}  // namespace

const unsigned long last_error_slot = slot.index;

}  // namespace ombrix
#endif
