// The exact states for check_exact_states.py: one request per line on standard input, the answer
// on one line of standard output, every number as a hexadecimal double.
//
//   tp T p            the state at (T, p)
//   sat T l|v         the saturated liquid or vapour at T
//   satp p l|v        the saturated liquid or vapour at p
//   at T rho          Region 3's Helmholtz equation evaluated at (T, rho), nothing solved
//   gibbs 2|5 T p     Region 2 or 5's Gibbs equation at (T, p)
//   wet p Q           the mixture at (p, Q)
//   crit T rho        (d p/d rho)_T and (d2 p/d rho2)_T of Region 3 at (T, rho)
//   relabel T x       the relabelling of Region 3's states at T: T_H (hi, lo), dT_H/dT, b, db/dT
//
// A state answers "ok" and: region phase notes T p rho v u h s cp cv w, then the named
// derivatives (kappa_T alpha_v beta_p kappa_s mu_JT delta_T drhodp_T drhodT_p drhodp_h drhodh_p
// dhdT_p dhdp_T), then (du/dv)_T, (du/dp)_h, (dh/dp)_s, (dv/dp)_s, (dT/dp)_s, and for a mixture
// its own status and value of each (derivatives that fail print their error number instead,
// as "e<number>"). A failure answers "error <number>".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "if97/industrial/regions/gibbs.hpp"
#include "if97/industrial/regions/helmholtz.hpp"
#include "if97/states/pairs.hpp"
#include "if97/states/state.hpp"
#include "if97/states/states.hpp"

namespace {

namespace S = IF97::States;
using S::Quantity;

double number(const char* text) { return std::strtod(text, nullptr); }

void print_state(const S::State& st) {
    std::printf("ok %d %d %u", static_cast<int>(st.region), static_cast<int>(st.phase), st.notes);
    for (double x : {st.T, st.p, st.rho, st.v, st.u, st.h, st.s, st.cp, st.cv, st.w}) std::printf(" %a", x);
    const S::NamedDerivatives d = S::named_derivatives(st);
    for (double x : {d.kappa_T, d.alpha_v, d.beta_p, d.kappa_s, d.mu_JT, d.delta_T, d.drhodp_T, d.drhodT_p, d.drhodp_h,
                     d.drhodh_p, d.dhdT_p, d.dhdp_T})
        std::printf(" %a", x);
    const struct {
        Quantity of, by, at;
    } more[] = {{Quantity::u, Quantity::v, Quantity::T},
                {Quantity::u, Quantity::p, Quantity::h},
                {Quantity::h, Quantity::p, Quantity::s},
                {Quantity::v, Quantity::p, Quantity::s},
                {Quantity::T, Quantity::p, Quantity::s}};
    for (const auto& m : more) {
        const IF97::Result<double> x = S::partial_derivative(st, m.of, m.by, m.at);
        if (x.ok())
            std::printf(" %a", x.value());
        else
            std::printf(" e%d", static_cast<int>(x.error()));
    }
    std::printf("\n");
}

void print(const IF97::Result<S::State>& st) {
    if (st.ok())
        print_state(st.value());
    else
        std::printf("error %d\n", static_cast<int>(st.error()));
}

IF97::Side side_of(const char* text) { return text[0] == 'v' ? IF97::Side::vapour : IF97::Side::liquid; }

}  // namespace

int main() {
    char line[512];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char kind[16] = {}, a[128] = {}, b[128] = {}, c[128] = {};
        const int n = std::sscanf(line, "%15s %127s %127s %127s", kind, a, b, c);
        if (n < 3) {
            std::printf("error -1\n");
        } else if (!std::strcmp(kind, "tp")) {
            print(S::state_Tp(number(a), number(b), IF97::Side::none));
        } else if (!std::strcmp(kind, "sat")) {
            print(S::saturated_T(number(a), side_of(b)));
        } else if (!std::strcmp(kind, "satp")) {
            print(S::saturated_p(number(a), side_of(b)));
        } else if (!std::strcmp(kind, "at")) {
            print_state(S::helmholtz_state_at(number(a), number(b)));
        } else if (!std::strcmp(kind, "gibbs") && n == 4) {
            const IF97::GibbsRegion& region = a[0] == '5' ? IF97::region5 : IF97::region2;
            print_state(S::gibbs_region_state(region, number(b), number(c)));
        } else if (!std::strcmp(kind, "wet")) {
            print(S::state_pQ(number(a), number(b)));
        } else if (!std::strcmp(kind, "relabel")) {
            const IF97::Result<S::Relabelling> r = S::relabelling(number(a));
            if (r.ok())
                std::printf("ok %a %a %a %a %a\n", r.value().T_H.hi, r.value().T_H.lo, r.value().T_rate, r.value().b,
                            r.value().b_rate);
            else
                std::printf("error %d\n", static_cast<int>(r.error()));
        } else if (!std::strcmp(kind, "crit")) {
            const IF97::DensityDerivatives d = IF97::HelmholtzIsotherm(number(a)).density_derivatives(number(b));
            std::printf("ok %a %a\n", d.first, d.second);
        } else {
            std::printf("error -1\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
