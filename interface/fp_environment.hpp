// The IEEE default environment for every evaluation, whatever the caller's: round to nearest,
// all exceptions masked, no flush-to-zero, no denormals-are-zero. Hosts and the models they run
// sometimes unmask exceptions, switch the rounding mode or set flush-to-zero; the library's
// results are defined in the default environment, and a trap inside it would kill the host.
//
// The guard reads the SSE control register (MXCSR; on 32-bit x86 and on Windows, whose C runtime
// computes some functions on the x87 unit, also the x87 control word),
// which costs next to nothing; only where it differs from the default does it save the caller's
// state, set the default with clean exception flags, and on leaving restore the caller's state
// exactly, flags included, so that no flag raised inside is left behind.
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
        // Where the x87 unit computes too (32-bit x86; on Windows the C runtime's functions): its
        // masks in bits 0-5 all set, rounding (bits 10-11) to nearest; its precision is the
        // platform's and left as it is. (On x86-64 Linux every operation is an SSE one.)
        unsigned short cw;
        __asm__ volatile("fnstcw %0" : "=m"(cw));
        x87_changed_ = (cw & (x87_masks | x87_rounding)) != x87_masks;
        changed_ = changed_ || x87_changed_;
        if (x87_changed_) {
            __asm__ volatile("fnstenv %0" : "=m"(x87_env_));  // also masks all x87 exceptions
            const unsigned short ours = static_cast<unsigned short>((cw | x87_masks) & ~x87_rounding);
            __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(ours));
        }
#endif
        if (changed_) _mm_setcsr(sse_default);
    }

    // The caller's state exactly, the exception flags it had included and none raised inside.
    ~DefaultFloatingPoint() {
        if (!changed_) return;
#if IF97_GUARD_X87
        if (x87_changed_) __asm__ volatile("fldenv %0" : : "m"(x87_env_));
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
    static constexpr unsigned short x87_masks = 0x3f;
    static constexpr unsigned short x87_rounding = 0xc00;
    bool x87_changed_ = false;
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
