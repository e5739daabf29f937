// The IAPWS-95 evaluations for check_iapws95.py: one request per line on standard input, the
// answer on one line, every number as the hexadecimal of a double's bits.
//
//   state T rho   p u h s cv cp w, then phi0 and phir reduced (phi, delta phi_d,
//                 delta^2 phi_dd, tau phi_t, tau^2 phi_tt, delta tau phi_dt, each)
//   tp T p        the density of the state at (T, p), or "error <number>"
//   sat T         p rho' rho'' of the saturated states at T, or "error <number>"
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "if97/iapws95/helmholtz95.hpp"
#include "if97/iapws95/saturation95.hpp"
#include "if97/iapws95/states95.hpp"
#include "if97/numeric/bits.hpp"

namespace {

namespace W = IF97::IAPWS95;

using IF97::numeric::from_bits;

void print(double x) { std::printf(" %016" PRIx64, IF97::numeric::bits_of(x)); }

}  // namespace

int main() {
    char line[256], name[16];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::uint64_t a = 0, b = 0;
        if (std::sscanf(line, "%15s %" SCNx64 " %" SCNx64, name, &a, &b) < 2) continue;
        const double x = from_bits(a), y = from_bits(b);
        if (std::strcmp(name, "state") == 0) {
            const W::State s = W::state_Trho(x, y);
            std::printf("ok");
            for (double v : {s.p, s.u, s.h, s.s, s.cv, s.cp, s.w}) print(v);
            for (const W::ReducedPhi& f : {s.ideal, s.residual})
                for (double v : {f.phi, f.d, f.dd, f.t, f.tt, f.dt}) print(v);
        } else if (std::strcmp(name, "tp") == 0) {
            const IF97::Result<W::PhaseState> r = W::state_Tp(x, y);
            if (!r.ok()) {
                std::printf("error %d\n", static_cast<int>(r.error()));
                continue;
            }
            std::printf("ok");
            print(r.value().state.rho);
        } else if (std::strcmp(name, "sat") == 0) {
            const IF97::Result<W::Saturated> r = W::saturated_T(x);
            if (!r.ok()) {
                std::printf("error %d\n", static_cast<int>(r.error()));
                continue;
            }
            std::printf("ok");
            for (double v : {r.value().p, r.value().liquid.rho, r.value().vapour.rho}) print(v);
        }
        std::printf("\n");
    }
    return 0;
}
