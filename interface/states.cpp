// The state calls of the plug-in (after the host's entry points): exact states from (T, p) and
// saturated states into the C struct if97_state, partial derivatives of a filled state, and the
// texts of their statuses. Each keeps the floating-point guard and the last line of defence of
// ombrix_external; a failure also sets ombrix_last_error.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>

#define IF97_OMBRIX_BUILDING
#include "interface/if97_ombrix.h"
#include "interface/fp_environment.hpp"
#include "interface/last_error.hpp"
#include "interface/states_internal.hpp"
#include "if97/common/errors.hpp"
#include "if97/iapws95/states95.hpp"
#include "if97/releases/water_properties.hpp"
#include "if97/industrial/saturation/saturation.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/states.hpp"

// The C header's enumerations are the library's own, code for code.
static_assert(IF97_PAIR_TP == static_cast<int>(IF97::States::Pair::Tp) &&
                  IF97_PAIR_PH == static_cast<int>(IF97::States::Pair::ph) &&
                  IF97_PAIR_HS == static_cast<int>(IF97::States::Pair::hs) &&
                  IF97_PAIR_TH == static_cast<int>(IF97::States::Pair::Th) &&
                  IF97_PAIR_UV == static_cast<int>(IF97::States::Pair::uv) &&
                  IF97_PAIR_SQ == static_cast<int>(IF97::States::Pair::sQ) && IF97_PAIR_SQ == IF97::States::pair_count,
              "if97_pair is the library's Pair");
// options_of casts the caller's root number straight to Root, so a renumbering on either side has
// to stop the build here.
static_assert(IF97_ROOT_FIRST == static_cast<int>(IF97::States::Root::first) &&
                  IF97_ROOT_LOWER == static_cast<int>(IF97::States::Root::lower) &&
                  IF97_ROOT_HIGHER == static_cast<int>(IF97::States::Root::higher),
              "if97_root is the library's Root");
static_assert(IF97_SIDE_NONE == static_cast<int>(IF97::Side::none) &&
                  IF97_SIDE_LIQUID == static_cast<int>(IF97::Side::liquid) &&
                  IF97_SIDE_VAPOUR == static_cast<int>(IF97::Side::vapour),
              "if97_side is the library's Side");
// if97_partial casts its three quantity numbers to Quantity after a mere range check from IF97_P
// to IF97_RHO, which holds only while the two enumerations agree.
static_assert(IF97_P == static_cast<int>(IF97::States::Quantity::p) &&
                  IF97_T == static_cast<int>(IF97::States::Quantity::T) &&
                  IF97_V == static_cast<int>(IF97::States::Quantity::v) &&
                  IF97_U == static_cast<int>(IF97::States::Quantity::u) &&
                  IF97_H == static_cast<int>(IF97::States::Quantity::h) &&
                  IF97_S == static_cast<int>(IF97::States::Quantity::s) &&
                  IF97_RHO == static_cast<int>(IF97::States::Quantity::rho),
              "if97_quantity is the library's Quantity");
// fill_all writes the phase by a plain cast, and callers as well as if97_refractive_index compare
// the stored number with the IF97_ names.
static_assert(IF97_LIQUID == static_cast<int>(IF97::States::Phase::liquid) &&
                  IF97_VAPOUR == static_cast<int>(IF97::States::Phase::vapour) &&
                  IF97_SUPERCRITICAL == static_cast<int>(IF97::States::Phase::supercritical) &&
                  IF97_CRITICAL_POINT == static_cast<int>(IF97::States::Phase::critical) &&
                  IF97_TWO_PHASE == static_cast<int>(IF97::States::Phase::two_phase),
              "if97_phase is the library's Phase");

namespace {

namespace S = IF97::States;

// Marks a field that has no value for the state at hand; the call itself still succeeds.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using namespace ombrix;

const char* status_text(std::int32_t status) { return ombrix::state_status_text(status); }

std::int32_t fail(std::int32_t status) { return ombrix::fail_with(status); }

// Any number other than the two sides becomes none, so this does not detect a bad side: options_of
// and the saturated calls check the range themselves.
IF97::Side side_of(std::int32_t side) {
    return side == IF97_SIDE_LIQUID   ? IF97::Side::liquid
           : side == IF97_SIDE_VAPOUR ? IF97::Side::vapour
                                      : IF97::Side::none;
}

// The state as the C struct, every field of this version.
void fill_all(const S::State& st, double sigma, bool with_transport, bool with_releases, if97_state& full) {
    // States of formulation 1 have no region number of their own: a mixture is reported as 4 and
    // any other such state as 0. Only the other formulation's states carry st.region.
    full.region = st.iapws95 ? (st.phase == S::Phase::two_phase ? 4 : 0) : IF97::number(st.region);
    full.phase = static_cast<std::int32_t>(st.phase);
    full.notes = st.notes;
    full.T = st.T;
    full.p = st.p;
    full.rho = st.rho;
    full.v = st.v;
    full.u = st.u;
    full.h = st.h;
    full.s = st.s;
    full.cp = st.cp;
    full.cv = st.cv;
    full.w = st.w;
    full.Q = st.Q;
    const S::NamedDerivatives d = S::named_derivatives(st);
    full.kappa_T = d.kappa_T;
    full.alpha_v = d.alpha_v;
    full.beta_p = d.beta_p;
    full.kappa_s = d.kappa_s;
    full.mu_JT = d.mu_JT;
    full.delta_T = d.delta_T;
    full.drhodp_T = d.drhodp_T;
    full.drhodT_p = d.drhodT_p;
    full.drhodp_h = d.drhodp_h;
    full.drhodh_p = d.drhodh_p;
    full.dhdT_p = d.dhdT_p;
    full.dhdp_T = d.dhdp_T;
    // A mixture has no transport properties of its own.
    const S::Transport t = st.phase == S::Phase::two_phase || !with_transport ? S::Transport{nan, nan, nan, nan, nan}
                           : st.iapws95                                       ? IF97::IAPWS95::transport95(st)
                                                                              : S::transport(st);
    // All five are NaN for a mixture and when the caller switched transport off; otherwise they
    // come from the same formulation as the state.
    full.eta = t.eta;
    full.lambda = t.lambda;
    full.Pr = t.Pr;
    full.nu = t.nu;
    full.a = t.a;
    full.sigma = sigma;
    // The two-phase test comes first, so a mixture gives 2 whatever st.helmholtz says.
    full.equation = st.phase == S::Phase::two_phase ? 2 : st.helmholtz ? 1 : 0;
    full.reserved = 0;
    for (int i = 0; i < 5; ++i) full.fundamental[i] = st.fundamental[i];
    // if97_partial copies these two arrays, and d_pv below, back into a State element by element,
    // so the order here and there must stay the same.
    for (int i = 0; i < S::quantity_count; ++i) {
        full.d_dT[i] = st.d_dT[i];
        full.d_dy[i] = st.d_dy[i];
    }
    full.dpdT_saturation = st.line_slope;
    full.d_pv[0] = st.pv_dT;
    full.d_pv[1] = st.pv_dy;
    full.formulation = st.iapws95 ? 1 : 0;
    full.reserved2 = 0;
    // The releases' properties of a single phase, within their ranges.
    const bool one_phase = with_releases && st.phase != S::Phase::two_phase;
    // Without the releases option both values are NaN. The pressure limit applies to epsilon
    // alone: at p = 1000e6 it is still computed, just above it is NaN while pKw is still asked
    // for.
    full.epsilon = one_phase && st.p <= 1000e6 ? IF97::Releases::dielectric_constant(st.T, st.rho) : nan;
    full.pKw = one_phase ? IF97::Releases::ionization_constant(st.T, st.rho) : nan;
    // Has to come after the assignments above, since it overwrites some of them. Viscosity, nu and
    // the other fields not in the list keep what was computed.
    if (st.phase == S::Phase::critical) {
        // At the critical point (d p/d rho)_T vanishes: what divides by it diverges, and the
        // rounding of a zero leaves no meaningful number. The speed of sound, cv, kappa_s, beta_p,
        // mu_JT = 1/(d p/d T)_rho and (d rho/d p)_h, (d rho/d h)_p stay finite.
        for (double* diverging : {&full.cp, &full.kappa_T, &full.alpha_v, &full.delta_T, &full.drhodp_T, &full.drhodT_p,
                                  &full.dhdT_p, &full.dhdp_T, &full.lambda, &full.Pr, &full.a})
            *diverging = nan;
    }
}

// Into the caller's struct: directly where it has every field, else only the fields its size
// holds.
void fill(const S::State& st, double sigma, bool with_transport, bool with_releases, if97_state* out) {
    // The size belongs to the caller and says how many bytes of the struct exist. state_call or
    // if97_state_pair_all must have checked it before, because the copy below relies on it.
    const std::uint32_t size = out->size;
    // A struct larger than this version's is filled in place too; the bytes behind the known
    // fields are left alone.
    if (size >= sizeof *out) {
        fill_all(st, sigma, with_transport, with_releases, *out);
        out->size = size;
        return;
    }
    // Starts uninitialised, so fill_all must write each field except size: one added to if97_state
    // and forgotten there would hand the caller stray memory.
    if97_state full;
    fill_all(st, sigma, with_transport, with_releases, full);
    // Must precede the copy, which covers the size field as well. A struct 16 bytes shorter than
    // this version's then gets everything but the last 16 bytes, and keeps its own size.
    full.size = size;
    std::memcpy(out, &full, size);
}

// The options of a call, their defaults where none are given.
struct Options {
    // The side to take where a state lies on the saturation line; the saturated calls use their
    // own argument instead.
    IF97::Side side = IF97::Side::none;
    S::Root root = S::Root::first;
    bool metastable = false;
    bool with_transport = true;
    bool iapws95 = false;  // formulation 1
    bool with_releases = false;
    // Cleared by options_of when a number is out of range. It is a flag and not a status because
    // options_of only returns the options; the calls turn it into status_bad_option.
    bool valid = true;
};

// Reads the options through their size, as fill does with states. A shorter struct leaves the
// fields it lacks at zero: without_transport then reads 0, which gives with_transport = true, the
// same as with no options at all.
Options options_of(const if97_options* options) {
    Options o;
    if (options == nullptr) return o;
    if97_options full{};
    if (options->size >= sizeof full)
        full = *options;
    else
        std::memcpy(&full, options, options->size);
    // The conversions below still run for a bad number, so the result may be used only after valid
    // has been checked.
    if (full.side < 0 || full.side > 2 || full.root < 0 || full.root > 2 || full.metastable < 0 ||
        full.metastable > 1 || full.without_transport < 0 || full.without_transport > 1 || full.formulation < 0 ||
        full.formulation > 1 || full.releases < 0 || full.releases > 1)
        o.valid = false;
    o.with_releases = full.releases == 1;
    o.iapws95 = full.formulation == 1;
    o.side = side_of(full.side);
    o.root = static_cast<S::Root>(full.root);
    o.metastable = full.metastable == 1;
    o.with_transport = full.without_transport == 0;
    return o;
}

// Only the basic quantities are tested; cp, w or a derivative may be infinite or NaN in a state
// that passes. The test rho > 0 also turns away a NaN and a density that underflowed to 0.
bool finite_state(const S::State& st) {
    return std::isfinite(st.T) && std::isfinite(st.p) && std::isfinite(st.v) && std::isfinite(st.u) &&
           std::isfinite(st.h) && std::isfinite(st.s) && st.rho > 0 && std::isfinite(st.rho);
}

// A state computed into `out`: its error, or Error::none.
IF97::Error into(const IF97::Result<S::State>& state, S::State& out) {
    // Leaves with the error if there is none to take, so `out` changes only on success. This gives
    // calls that return a Result the same shape as state_Tp, which fills a State and returns an
    // Error.
    IF97_TRY(st, state);
    out = st;
    return IF97::Error::none;
}

// A state call with its options read: its checks, the guard, the computation
// (compute(options, state) -> Error), the struct.
template <typename Compute>
std::int32_t state_call(if97_state* out, const Options& o, bool saturated, Compute compute) {
    // The order of the checks decides which status is reported when several things are wrong: a
    // missing struct before its size, the size before the options. The struct's size can be read
    // only once the pointer is known to be there.
    if (out == nullptr) return fail(status_no_state);
    if (const std::int32_t size = state_size_status(out->size)) return fail(size);
    if (!o.valid) return fail(status_bad_option);
    // Outside the try block so that it lasts until the return: the derivatives, transport and
    // release properties computed in fill need the default environment as much as the state does.
    const ombrix::DefaultFloatingPoint default_environment;
    try {
        S::State st;
        // Works on a local state, so an error or a non-finite result leaves the caller's struct as
        // it was.
        const IF97::Error error = compute(o, st);
        if (error != IF97::Error::none) return fail(static_cast<std::int32_t>(error));
        // A success carries a finite state (at p = 0, or a pressure so small that the density
        // underflows, the entropy is infinite).
        if (!finite_state(st)) return fail(static_cast<std::int32_t>(IF97::Error::no_finite_result));
        // Surface tension is given by the saturated calls only. If it cannot be computed the field
        // is NaN and the call still succeeds.
        double sigma = nan;
        if (saturated) {
            const IF97::Result<double> s = IF97::sigma97(st.T);
            sigma = s.ok() ? s.value() : nan;
        }
        fill(st, sigma, o.with_transport, o.with_releases, out);
    } catch (...) {
        return fail(status_unknown_error);
    }
    ombrix::clear_last_error();
    return 0;
}

}  // namespace

namespace ombrix {

// Returns the status it was given, so that a caller can record the text and leave in one
// statement. Only the pointer is kept, hence the text must have static storage.
std::int32_t fail_with(std::int32_t status) {
    set_last_error(state_status_text(status));
    return status;
}

const char* state_status_text(std::int32_t status) {
    switch (status) {
// Each entry of statuses.inc becomes one case, so a new status needs only its line there; two
// entries with the same value would not compile.
#define IF97_STATUS(code, name, text) \
    case status_##name:               \
        return text;
#include "interface/statuses.inc"
#undef IF97_STATUS
        default: break;
    }
    // Numbers that are not the interface's own are the library's errors, passed through unchanged
    // by the state calls. The range is checked before the cast, so a negative or too large number
    // ends as "Unknown status".
    if (status >= 0 && status <= static_cast<std::int32_t>(IF97::last_error))
        return IF97::error_text(static_cast<IF97::Error>(status));
    return "Unknown status";
}

}  // namespace ombrix

extern "C" {

// The metastable option takes precedence over the side, which is then not used. Sigma is NaN here,
// even for a point on the saturation line.
std::int32_t if97_state_Tp(double T, double p, const if97_options* options, if97_state* state) {
    return state_call(state, options_of(options), false, [&](const Options& o, S::State& st) {
        if (o.iapws95 && o.metastable) return into(IF97::IAPWS95::exact_metastable_Tp(T, p), st);
        if (o.iapws95) return into(IF97::IAPWS95::exact_state_Tp(T, p, o.side), st);
        if (o.metastable) return into(S::metastable_state_Tp(T, p), st);
        return S::state_Tp(T, p, o.side, st);
    });
}

std::int32_t if97_saturated_T(double T, std::int32_t side, const if97_options* options, if97_state* state) {
    // Tested before state_call, so a bad side is reported even when the state pointer is null. The
    // side in the options is not consulted, though it must still be in range.
    if (side != IF97_SIDE_LIQUID && side != IF97_SIDE_VAPOUR) return fail(status_bad_option);
    return state_call(state, options_of(options), true, [&](const Options& o, S::State& st) {
        if (o.iapws95) return into(IF97::IAPWS95::exact_saturated_T(T, side_of(side)), st);
        return into(S::saturated_T(T, side_of(side)), st);
    });
}

// Works as if97_saturated_T does; the surface tension is taken at the temperature found for p.
std::int32_t if97_saturated_p(double p, std::int32_t side, const if97_options* options, if97_state* state) {
    if (side != IF97_SIDE_LIQUID && side != IF97_SIDE_VAPOUR) return fail(status_bad_option);
    return state_call(state, options_of(options), true, [&](const Options& o, S::State& st) {
        if (o.iapws95) return into(IF97::IAPWS95::exact_saturated_p(p, side_of(side)), st);
        return into(S::saturated_p(p, side_of(side)), st);
    });
}

std::int32_t if97_state_pair(std::int32_t pair, double a, double b, const if97_options* options, if97_state* state) {
    // The metastable vapour is an option of (T,p) states only.
    const Options given = options_of(options);
    // Pairs are numbered from 1, and the assertion at the top ties the last one to pair_count, so
    // the casts below meet only numbers the header defines.
    if (pair < 1 || pair > S::pair_count) return fail(status_no_such_pair);
    if (pair != IF97_PAIR_TP && given.metastable) return fail(status_bad_option);
    return state_call(state, given, false, [&](const Options& o, S::State& st) {
        if (o.iapws95)
            return into(IF97::IAPWS95::exact_pair_state(static_cast<S::Pair>(pair), a, b, o.side, o.root), st);
        // (T,p): the state of (T,p), on the saturation line the side's.
        if (pair == IF97_PAIR_TP && o.metastable) return into(S::metastable_state_Tp(a, b), st);
        // The same computation as in if97_state_Tp; the root option has no effect on it.
        if (pair == IF97_PAIR_TP) return S::state_Tp(a, b, o.side, st);
        return into(S::pair_state(static_cast<S::Pair>(pair), a, b, o.side, o.root), st);
    });
}

// Writes at most `capacity` states but reports in `count` how many exist: with 3 solutions and
// room for 2, two are written and count is 3. A capacity of 0, with `states` null if wished, just
// counts them.
std::int32_t if97_state_pair_all(std::int32_t pair, double a, double b, const if97_options* options, if97_state* states,
                                 std::int32_t capacity, std::int32_t* count) {
    if (pair < 1 || pair > S::pair_count) return fail(status_no_such_pair);
    // Refused explicitly, since the tests for capacity > 0 below would otherwise take it for a
    // counting call.
    if (capacity < 0) return fail(status_negative_capacity);
    if (count == nullptr || (capacity > 0 && states == nullptr)) return fail(status_no_state);
    // Must come before states[0].size is read through the pointer. A null pointer, allowed with
    // capacity 0, passes.
    if (reinterpret_cast<std::uintptr_t>(states) % alignof(if97_state) != 0) return fail(status_misaligned);
    *count = 0;
    // The states lie states[0].size bytes apart, the caller's struct size.
    const std::uint32_t size = capacity > 0 ? states[0].size : 0;
    // Only the first element's size has to be set by the caller. From here on a failure leaves
    // count at 0, whereas the earlier ones do not touch it.
    if (capacity > 0)
        if (const std::int32_t size_status = state_size_status(size)) return fail(size_status);
    const Options o = options_of(options);
    // The metastable option is refused for every pair here, (T,p) included. The root option is not
    // used, because all roots are returned.
    if (!o.valid || o.metastable) return fail(status_bad_option);
    const ombrix::DefaultFloatingPoint default_environment;
    try {
        S::PairStates all;
        const IF97::Error error = o.iapws95
                                      ? IF97::IAPWS95::exact_pair_states(static_cast<S::Pair>(pair), a, b, o.side, all)
                                      : S::pair_states(static_cast<S::Pair>(pair), a, b, o.side, all);
        if (error != IF97::Error::none) return fail(static_cast<std::int32_t>(error));
        unsigned char* at = reinterpret_cast<unsigned char*>(states);
        // A separate pass before anything is written: one non-finite state, even one beyond the
        // capacity, fails the call with the caller's array untouched.
        for (int i = 0; i < all.count; ++i)
            if (!finite_state(all.state[i])) return fail(static_cast<std::int32_t>(IF97::Error::no_finite_result));
        for (int i = 0; i < all.count && i < capacity; ++i) {
            // Stepped in bytes because the caller's struct may be shorter or longer than this
            // version's. If its size were 480, state 2 would start at byte 960, wherever states[2]
            // would point.
            if97_state* out = reinterpret_cast<if97_state*>(at + static_cast<std::size_t>(i) * size);
            // fill reads the size from the element itself, and the elements after the first need
            // not have it set.
            out->size = size;
            fill(all.state[i], std::numeric_limits<double>::quiet_NaN(), o.with_transport, o.with_releases, out);
        }
        *count = all.count;
    } catch (...) {
        return fail(status_unknown_error);
    }
    ombrix::clear_last_error();
    return 0;
}

// Computes no new state: it combines the derivatives an earlier call stored in the struct, so
// those fields must be unchanged since then.
std::int32_t if97_partial(const if97_state* state, std::int32_t of, std::int32_t by, std::int32_t at_constant,
                          double* result) {
    if (state == nullptr || result == nullptr) return fail(status_no_state);
    // A struct that ends before d_dy never received the derivatives needed here.
    if (state->size < offsetof(if97_state, d_dy) + sizeof state->d_dy) return fail(status_small_state);
    const auto quantity = [](std::int32_t q) { return q >= IF97_P && q <= IF97_RHO; };
    if (!quantity(of) || !quantity(by) || !quantity(at_constant)) return fail(status_bad_option);
    const ombrix::DefaultFloatingPoint default_environment;
    // Receives only the derivatives; its other members say nothing about the caller's state.
    S::State st;
    for (int i = 0; i < S::quantity_count; ++i) {
        st.d_dT[i] = state->d_dT[i];
        st.d_dy[i] = state->d_dy[i];
    }
    // The derivatives of pv where the caller's struct has them (u = h - pv without cancellation).
    if (state->size >= offsetof(if97_state, d_pv) + sizeof state->d_pv) {
        st.pv_dT = state->d_pv[0];
        st.pv_dy = state->d_pv[1];
    }
    const IF97::Result<double> value = S::partial_derivative(
        st, static_cast<S::Quantity>(of), static_cast<S::Quantity>(by), static_cast<S::Quantity>(at_constant));
    // On failure `result` keeps its old value.
    if (!value.ok()) return fail(static_cast<std::int32_t>(value.error()));
    *result = value.value();
    ombrix::clear_last_error();
    return 0;
}

// Success has the empty text, in line with ombrix_last_error. Looking up a text does not change
// the thread's last error.
const char* if97_error_text(std::int32_t status) { return status == 0 ? "" : status_text(status); }

}  // extern "C"
