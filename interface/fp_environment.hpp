// The IEEE default environment for every evaluation, whatever the caller's: round to nearest,
// all exceptions masked, no flush-to-zero, no denormals-are-zero. Hosts and the models they run
// sometimes unmask exceptions, switch the rounding mode or set flush-to-zero; the library's
// results are defined in the default environment, and a trap inside it would kill the host.
//
// The guard reads the SSE control register (MXCSR; on 32-bit x86 and on Windows also the x87
// control word, under which the static C runtime's own x87 code runs), which costs next to
// nothing; only where either differs from the default does it save the caller's state (of both
// units, exception flags included), set the default with clean flags, and on leaving restore the
// caller's state exactly, so that no flag raised inside is left behind. In the default
// environment nothing is saved: flags an evaluation raises stay, as after any C library call.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#if defined(__i386__) || defined(_WIN32)
#define IF97_GUARD_X87 1
#else
#define IF97_GUARD_X87 0
#endif
#else
#include <cfenv>
#endif

namespace ombrix {

#if defined(__x86_64__) || defined(__i386__)

class DefaultFloatingPoint {
public:
    DefaultFloatingPoint() : mxcsr_(_mm_getcsr()) {
        // MXCSR: flags in bits 0-5; DAZ 6, masks 7-12, rounding 13-14, FTZ 15.
        changed_ = (mxcsr_ & ~flags) != sse_default;
#if IF97_GUARD_X87
        unsigned short cw;
        __asm__ volatile("fnstcw %0" : "=m"(cw));
        changed_ = changed_ || (cw & x87_compared) != (x87_ours & x87_compared);
#endif
        if (!changed_) return;
#if IF97_GUARD_X87
        // The caller's x87 environment (control and status words, so its flags too); then clean
        // flags and our control word for the call.
        __asm__ volatile("fnstenv %0" : "=m"(x87_env_));  // also masks all x87 exceptions
        __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(x87_ours));
#endif
        _mm_setcsr(sse_default);
    }

    // The caller's state exactly, the exception flags it had included and none raised inside,
    // in the SSE unit and the x87 unit alike.
    ~DefaultFloatingPoint() {
        if (!changed_) return;
#if IF97_GUARD_X87
        __asm__ volatile("fldenv %0" : : "m"(x87_env_));
#endif
        _mm_setcsr(mxcsr_);
    }

    DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
    DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;

private:
    static constexpr unsigned flags = 0x3f;
    static constexpr unsigned sse_default = 0x1f80;
    unsigned mxcsr_;
    bool changed_ = false;
#if IF97_GUARD_X87
#if defined(_WIN32) && defined(__x86_64__)
    // Windows x64: the library computes nothing on the x87 unit (its exp, log, pow and atan are
    // its own, in SSE arithmetic, and it imports and links none of the C runtime's); the static
    // runtime's own x87 code (MinGW's formatting of long doubles) runs under one fixed control
    // word all the same: all exceptions masked, round to nearest, 64-bit precision (0x37F); a
    // caller's other word (the Windows default 0x27F with its 53-bit precision, or the 24-bit
    // precision Direct3D sets) is set aside, and a trap unmasked there cannot fire inside.
    static constexpr unsigned short x87_ours = 0x37f;
    static constexpr unsigned short x87_compared = 0x0f3f;  // masks, precision, rounding
#else
    // 32-bit x86: all masks set and rounding to nearest; the precision is the platform's.
    static constexpr unsigned short x87_ours = 0x37f;
    static constexpr unsigned short x87_compared = 0x0c3f;  // masks, rounding
#endif
    unsigned char x87_env_[28] = {};
#endif
};

#else

// Elsewhere through <cfenv>: save the environment, clear the flags, mask every exception and
// round to nearest; restore the caller's environment exactly.
class DefaultFloatingPoint {
public:
    DefaultFloatingPoint() {
        std::feholdexcept(&caller_);
        std::fesetround(FE_TONEAREST);
    }
    ~DefaultFloatingPoint() { std::fesetenv(&caller_); }

    DefaultFloatingPoint(const DefaultFloatingPoint&) = delete;
    DefaultFloatingPoint& operator=(const DefaultFloatingPoint&) = delete;

private:
    std::fenv_t caller_;
};

#endif

}  // namespace ombrix
