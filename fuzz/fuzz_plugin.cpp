// libFuzzer target over the plug-in's entry points: ombrix_external (a function number and two
// doubles from the input, biased towards NaN, infinities, zeros, subnormals and the values one ulp
// either side of every range limit), user_definition (any index, null and non-null pointers) and
// set_gv (any record, or NULL), and the state calls (any pair code, two such doubles, options valid
// or not, structs of any size). Built with clang, -fsanitize=fuzzer,address,undefined; `make fuzz`.
//
// Invariants: no crash or sanitizer report; a return of 1 means a finite val[0] and "" from
// ombrix_last_error; a return of 0 means val untouched for a number outside 1..65 (and the text
// "No such function"), else a NaN in val[0] and a non-empty text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "interface/if97_ombrix.h"
#include "interface/host_record.hpp"

namespace {

// Reads the input from the front, and zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }

    template <typename T>
    T raw() {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = byte();
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    std::size_t remaining() const { return size_ - position_; }
    const std::uint8_t* here() const { return data_ + position_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The limits of every range of the formulation, and values that are not states.
constexpr double limits[] = {
    273.15,
    273.16,
    248.16000000000003,
    623.15,
    647.096,
    863.15,
    1073.15,
    2273.15,
    611.213,
    611.657,
    4e6,
    4.5257578905948e6,
    16529164.252605,
    16529200.0,
    22.064e6,
    50e6,
    100e6,
    322.0,
    4412.02148223476,
    5850.0,
    5210.887825000001,
    9155.492076509681,
    11921.054825051102,
    2563592.004,
    0.0,
    1.0,
};

double number(Input& in) {
    const std::uint8_t kind = in.byte();
    constexpr double inf = std::numeric_limits<double>::infinity();
    switch (kind % 8) {
        case 0: {  // a limit, or one ulp either side of it, either sign
            const double x = limits[in.byte() % (sizeof limits / sizeof limits[0])];
            const std::uint8_t how = in.byte();
            const double y = how % 3 == 0 ? x : std::nextafter(x, how % 3 == 1 ? -inf : inf);
            return how & 0x80 ? -y : y;
        }
        case 1: {
            constexpr double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                           inf,
                                           -inf,
                                           0.0,
                                           -0.0,
                                           5e-324,
                                           -5e-324,
                                           2.2250738585072014e-308,
                                           1.7976931348623157e308,
                                           1e-300};
            return specials[in.byte() % (sizeof specials / sizeof specials[0])];
        }
        case 2:
        case 3: return in.raw<double>();  // any bits
        default: {  // a plausible state: the scale of temperatures, pressures, enthalpies, entropies
            constexpr double scales[] = {1e3, 1e6, 1e8, 1e4, 3e6, 1e2};
            return scales[kind % 6] * (in.raw<std::uint16_t>() / 65535.0);
        }
    }
}

bool is_nan(double x) { return x != x; }

void check(bool condition) {
    if (!condition) std::abort();
}

void fuzz_external(Input& in) {
    const std::uint8_t choice = in.byte();
    std::int32_t function_number = choice < 200 ? static_cast<std::int32_t>(choice % 70) - 2 : in.raw<std::int32_t>();
    double val[2] = {number(in), number(in)};
    const double before[2] = {val[0], val[1]};
    const std::int32_t code = ombrix_external(val, nullptr, function_number);
    const char* text = ombrix_last_error();
    check(text != nullptr);
    if (code == 1) {
        check(function_number >= 1 && function_number <= 65);
        check(std::isfinite(val[0]));
        check(text[0] == '\0');
    } else {
        check(code == 0);
        check(text[0] != '\0');
        if (function_number < 1 || function_number > 65) {
            check(std::memcmp(val, before, sizeof val) == 0);
            check(std::strcmp(text, "No such function") == 0);
        } else {
            check(is_nan(val[0]));
        }
    }
}

void fuzz_user_definition(Input& in) {
    const std::int32_t index = in.byte() < 200 ? static_cast<std::int32_t>(in.byte() % 70) - 2 : in.raw<std::int32_t>();
    const std::uint16_t which = in.raw<std::uint16_t>();  // bit i: pass output i
    const char* name = nullptr;
    const char* argument_text = nullptr;
    std::int32_t out[8];
    for (std::int32_t& o : out) o = -12345;
    const auto pick = [which](int bit, auto* pointer) { return (which >> bit) & 1 ? pointer : nullptr; };
    const std::int32_t code = user_definition(index, pick(0, &name), pick(1, &argument_text), pick(2, &out[0]),
                                              pick(3, &out[1]), pick(4, &out[2]), pick(5, &out[3]), pick(6, &out[4]),
                                              pick(7, &out[5]), pick(8, &out[6]), pick(9, &out[7]));
    if (code == 1) {
        check(index >= 0 && index < 65);
        if (which & 1) check(name != nullptr && name[0] != '\0');
        if (which & 2) check(argument_text != nullptr);
        if (which & 16) check(out[2] == index + 1);
    } else {
        check(code == 0);
        check(name == nullptr && argument_text == nullptr);
        for (std::int32_t o : out) check(o == -12345);
    }
}

void fuzz_set_gv(Input& in) {
    if (in.byte() % 4 == 0) {
        check(set_gv(nullptr) == 0);
        return;
    }
    alignas(8) unsigned char record[ombrix::host_record_size] = {};
    const std::size_t n = in.remaining() < sizeof record ? in.remaining() : sizeof record;
    std::memcpy(record, in.here(), n);
    if (in.byte() & 1) {  // often the right markers, so that both answers are reached
        std::memcpy(record, &ombrix::host_record_head_marker, 4);
        std::memcpy(record + ombrix::host_record_tail_offset, &ombrix::host_record_tail_marker, 4);
    }
    const std::int32_t code = set_gv(record);
    std::uint32_t head, tail;
    std::memcpy(&head, record, 4);
    std::memcpy(&tail, record + ombrix::host_record_tail_offset, 4);
    check(code == ((head == ombrix::host_record_head_marker && tail == ombrix::host_record_tail_marker) ? 1 : 0));
}

// A state call: 0 with a finite state (T, p, rho > 0, h, s finite), else a non-empty text; never
// a byte written beyond the size the caller set.
void fuzz_state(Input& in) {
    const std::uint8_t choice = in.byte();
    const std::int32_t pair = choice < 240 ? static_cast<std::int32_t>(choice % 21) - 1 : in.raw<std::int32_t>();
    const double a = number(in), b = number(in);
    if97_options options{};
    options.size = sizeof options;
    const std::uint8_t o = in.byte();
    options.side = o % 4 == 3 ? in.raw<std::int32_t>() : o % 3;
    options.root = (o >> 2) % 4 == 3 ? in.raw<std::int32_t>() : (o >> 2) % 3;
    options.without_transport = (o >> 4) & 1;
    union {
        if97_state state;
        unsigned char bytes[sizeof(if97_state) + 8];
    } out;
    std::memset(out.bytes, 0x5a, sizeof out.bytes);
    const bool small = (o & 0x80) != 0;
    out.state.size = small ? static_cast<std::uint32_t>(offsetof(if97_state, kappa_T))
                           : static_cast<std::uint32_t>(sizeof(if97_state));
    const std::int32_t status = if97_state_pair(pair, a, b, (o & 0x40) ? nullptr : &options, &out.state);
    const char* text = if97_error_text(status);
    check(text != nullptr);
    if (status == 0) {
        check(std::isfinite(out.state.T) && std::isfinite(out.state.p) && std::isfinite(out.state.h) &&
              std::isfinite(out.state.s) && out.state.rho > 0 && std::isfinite(out.state.rho));
        check(ombrix_last_error()[0] == '\0');
    } else {
        check(text[0] != '\0' && ombrix_last_error()[0] != '\0');
    }
    const std::size_t end = small ? offsetof(if97_state, kappa_T) : sizeof(if97_state);
    for (std::size_t i = end; i < sizeof out.bytes; ++i) check(out.bytes[i] == 0x5a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // Several calls per input, of the entry points in any order.
    for (int call = 0; call < 4 && (call == 0 || in.remaining() > 0); ++call) {
        switch (in.byte() % 8) {
            case 0: fuzz_user_definition(in); break;
            case 1: fuzz_set_gv(in); break;
            case 2: fuzz_state(in); break;
            default: fuzz_external(in); break;
        }
    }
    return 0;
}
