/* The state calls from C, as a program linking the plug-in as an ordinary shared library uses
 * them: a state, its derivatives and its agreement with the catalogue's functions, a saturated
 * state, a partial derivative, the failures, and a struct of an older, smaller size. Prints "ok"
 * or what failed. */
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "if97_ombrix.h"

/* Raised by check and read at the end of main for the exit status. */
static int failures = 0;

/* A failed condition is printed and counted but does not stop the program, so one run lists all
   that failed. */
static void check(int condition, const char* what) {
    if (!condition) {
        printf("failed: %s\n", what);
        ++failures;
    }
}

/* The array is input and output at once: the arguments go in and the result replaces val[0]. A
   failure becomes NAN, which is unequal to any number, so the == checks below then fail instead of
   comparing with a leftover argument. */
static double catalogue(int32_t number, double a, double b) {
    double val[2] = {a, b};
    return ombrix_external(val, NULL, number) == 1 ? val[0] : NAN;
}

/* The checks share variables, so their order matters: s keeps the state at 300 K and 3 MPa, whose
   enthalpy the (p,h) checks use later, and calls that may overwrite s come after them. */
int main(void) {
    if97_state s;
    memset(&s, 0, sizeof s);
    /* The caller states the size of its struct before the call, and the library fills no more than
       that. The states declared below set this field alone, since the rest is output. */
    s.size = sizeof s;
    check(if97_state_Tp(300, 3e6, NULL, &s) == 0, "state at 300 K, 3 MPa");
    check(s.region == 1 && s.phase == IF97_LIQUID, "region 1, liquid");
    check(s.rho == catalogue(IF97_OMBRIX_RHOMASS_TP, 300, 3e6), "density: the catalogue's bits");
    check(s.h == catalogue(IF97_OMBRIX_HMASS_TP, 300, 3e6), "enthalpy: the catalogue's bits");
    check(s.lambda == catalogue(IF97_OMBRIX_TCOND_TP, 300, 3e6), "conductivity: the catalogue's bits");
    check(fabs(s.kappa_s - s.rho * s.w * s.w / s.p) <= 1e-12 * s.kappa_s, "isentropic exponent from w");
    /* A property that has no meaning for the state is NaN, not zero. */
    check(isnan(s.Q) && isnan(s.sigma), "no quality, no surface tension");
    double dhdp_s = 0;
    /* The partial derivative is taken from the filled state, without T and p being given again. At
       constant entropy dh = v dp, so the result must equal the specific volume. */
    check(if97_partial(&s, IF97_H, IF97_P, IF97_S, &dhdp_s) == 0, "partial (dh/dp)_s");
    check(fabs(dhdp_s - s.v) <= 1e-12 * s.v, "(dh/dp)_s = v");

    if97_state sat;
    sat.size = sizeof sat;
    check(if97_saturated_T(373.15, IF97_SIDE_VAPOUR, NULL, &sat) == 0, "saturated vapour at 373.15 K");
    check(sat.phase == IF97_VAPOUR && fabs(sat.sigma - 0.0589118686) < 1e-9, "its surface tension");

    if97_state r3;
    r3.size = sizeof r3;
    /* The pressure is the Helmholtz check value for 650 K and 500 kg/m3. The backward volume may
       be off by 1e-5, or 0.005 kg/m3 here, so agreement within 1e-6 needs a density solved from
       the Helmholtz equation itself. */
    check(if97_state_Tp(650, 25583701.8, NULL, &r3) == 0 && r3.region == 3, "Region 3 by the Helmholtz equation");
    check(fabs(r3.rho - 500) < 1e-6, "the density of the check value");

    if97_state wet;
    wet.size = sizeof wet;
    /* At 1 bar the saturated liquid has about 417 kJ/kg and evaporation takes about 2258 kJ/kg, so
       1500 kJ/kg gives a quality near (1500 - 417) / 2258 = 0.48. */
    check(if97_state_pair(IF97_PAIR_PH, 1e5, 1.5e6, NULL, &wet) == 0 && wet.phase == IF97_TWO_PHASE,
          "wet steam by (p,h)");
    check(wet.Q > 0.47 && wet.Q < 0.49 && isnan(wet.cp), "its quality; no cp of a mixture");
    /* The enthalpy of s is far below that of the saturated liquid at 1 bar, so the same value now
       gives a liquid. With its own pressure of 3 MPa it must lead back to 300 K. */
    check(if97_state_pair(IF97_PAIR_PH, 1e5, s.h, NULL, &wet) == 0 && wet.region == 1, "liquid by (p,h)");
    check(if97_state_pair(IF97_PAIR_PH, 3e6, s.h, NULL, &wet) == 0 && fabs(wet.T - 300) < 1e-11, "(p,h) gives T back");
    check(if97_state_pair(99, 1e5, 1e6, NULL, &wet) == IF97_STATUS_NO_SUCH_PAIR &&
              strcmp(if97_error_text(IF97_STATUS_NO_SUCH_PAIR), "No such pair") == 0,
          "an unknown pair, by its status's name and text");
    check(if97_state_pair(IF97_PAIR_TP, 300, 1e5, NULL, NULL) == IF97_STATUS_NO_STATE &&
              strcmp(if97_error_text(IF97_STATUS_NO_STATE), "No result pointer given") == 0,
          "no result pointer");
    {
        /* Every state of a pair: liquid at 1 bar has 999.9 kg/m3 twice; the options pick one. */
        if97_state all[3];
        int32_t count = 0;
        /* The size of the first element is enough: it tells the library the spacing of the array,
           and each state written receives its size from there. The array has room for three, and
           count reports the two found. */
        all[0].size = sizeof all[0];
        check(if97_state_pair_all(IF97_PAIR_PRHO, 1e5, 999.9, NULL, all, 3, &count) == 0 && count == 2, "two states");
        check(all[0].T < all[1].T && all[1].size == sizeof all[0], "in order, each with its size");
        if97_options higher;
        /* The library reads the options, so unset fields have to be zero, which selects the
           defaults. */
        memset(&higher, 0, sizeof higher);
        higher.size = sizeof higher;
        higher.root = IF97_ROOT_HIGHER;
        check(if97_state_pair(IF97_PAIR_PRHO, 1e5, 999.9, &higher, &wet) == 0 && wet.T == all[1].T, "the higher");
        if97_options metastable;
        memset(&metastable, 0, sizeof metastable);
        metastable.size = sizeof metastable;
        metastable.metastable = 1;
        /* The saturation pressure at 450 K is about 0.932 MPa, so the stable state at 1 MPa is a
           liquid. The option asks for the vapour instead, and bit 2 of notes marks the state as
           such. */
        check(if97_state_Tp(450, 1e6, &metastable, &wet) == 0 && (wet.notes & 2) && fabs(wet.v - 0.192516540) < 1e-9,
              "a supercooled vapour by the metastable-vapour equation");
        /* With (p,h) the option is refused, not silently ignored. */
        check(if97_state_pair(IF97_PAIR_PH, 1e6, 2.8e6, &metastable, &wet) != 0, "the metastable option is (T,p)'s");
        check(if97_state_pair(IF97_PAIR_UV, 2.5e6, 0.2, NULL, &wet) == 0 && fabs(wet.u - 2.5e6) < 1e-6, "(u,v)");
    }

    /* 200 K is below the range. The same text must be available from the status and from the last
       error. */
    const int32_t status = if97_state_Tp(200, 1e5, NULL, &s);
    check(status != 0 && strcmp(if97_error_text(status), "Temperature out of range") == 0, "a failure's text");
    check(strcmp(ombrix_last_error(), "Temperature out of range") == 0, "and ombrix_last_error");
    check(if97_state_Tp(300, 1e5, NULL, NULL) != 0, "no state given");

    /* A caller built against an older header: only the fields its size holds are written. */
    union {
        /* The union gives access to the struct's bytes, so that writes beyond the declared size
           can be seen. */
        if97_state state;
        unsigned char bytes[sizeof(if97_state)];
    } old;
    /* The pattern has to be laid down before the size is set, as it covers the size field too. */
    memset(old.bytes, 0x5a, sizeof old.bytes);
    /* The size ends just before kappa_T, so that field is the first the library must leave alone.
       Its first byte and the last byte of the struct are then checked for the pattern. */
    old.state.size = (uint32_t)offsetof(if97_state, kappa_T);
    check(if97_state_Tp(300, 3e6, NULL, &old.state) == 0, "a smaller struct");
    check(old.state.h == catalogue(IF97_OMBRIX_HMASS_TP, 300, 3e6), "its fields filled");
    check(old.bytes[offsetof(if97_state, kappa_T)] == 0x5a && old.bytes[sizeof old.bytes - 1] == 0x5a,
          "nothing written beyond its size");

    if97_options options;
    memset(&options, 0, sizeof options);
    options.size = sizeof options;
    options.side = 7;
    check(if97_state_Tp(300, 3e6, &options, &s) != 0, "an option outside its values");
    /* IAPWS-95 by the option: the release's state at 500 K, 838.025 kg/m3 from its pressure, a
     * saturated state of its Table 8, a (T,rho) inside the dome, (u,v) and every root of (p,rho). */
    if97_options scientific;
    /* This struct is reused down to the end of main with single fields changed, so a field set for
       one check stays in force until it is reset. */
    memset(&scientific, 0, sizeof scientific);
    scientific.size = sizeof scientific;
    scientific.formulation = 1;
    if97_state w;
    w.size = sizeof w;
    /* The pressure belongs to 838.025 kg/m3, so the density has to be found by solving the
       equation for it. Region is 0 because the numbered regions are those of IF97; a wet state
       still reports 4. */
    check(if97_state_Tp(500, 10.0003858e6, &scientific, &w) == 0, "IAPWS-95 state at 500 K, 10.0003858 MPa");
    check(w.formulation == 1 && w.region == 0 && w.phase == IF97_LIQUID && w.equation == 1, "made by IAPWS-95");
    check(fabs(w.rho - 838.025) < 5e-4 && fabs(w.cv - 3221.06219) < 5e-3, "Table 7's density and cv");
    check(w.lambda > 0 && w.eta > 0, "its transport properties");
    check(if97_partial(&w, IF97_H, IF97_P, IF97_S, &dhdp_s) == 0 && fabs(dhdp_s - w.v) <= 1e-12 * w.v,
          "(dh/dp)_s = v of an IAPWS-95 state");
    /* The tolerances are half a unit of the last printed digit: 5e-7 for 890.341250 and 5e-4 for
       932203.564. */
    check(if97_saturated_T(450, IF97_SIDE_LIQUID, &scientific, &w) == 0 && fabs(w.rho - 890.341250) < 5e-7 &&
              fabs(w.p - 932203.564) < 5e-4,
          "IAPWS-95's saturated liquid at 450 K (Table 8)");
    /* At 450 K the saturated vapour has about 4.81 kg/m3 and the saturated liquid 890.34, so 100
       kg/m3 can be reached by a mixture. */
    check(if97_state_pair(IF97_PAIR_TRHO, 450, 100, &scientific, &w) == 0 && w.phase == IF97_TWO_PHASE &&
              w.region == 4 && w.formulation == 1,
          "an IAPWS-95 (T,rho) inside the dome is wet");
    check(if97_state_pair(IF97_PAIR_UV, 2e6, 1, &scientific, &w) == 0 && w.phase == IF97_TWO_PHASE &&
              w.formulation == 1 && fabs(w.u - 2e6) <= 1e-6 && fabs(w.v - 1) <= 1e-12 && fabs(w.Q - 0.7510814) < 5e-8,
          "(u,v) by IAPWS-95: a wet state");
    if97_state both[2];
    both[0].size = sizeof both[0];
    int32_t found = 0;
    /* Water is densest near 277 K at this pressure, so a density slightly below the maximum occurs
       once on the colder and once on the warmer side. */
    check(if97_state_pair_all(IF97_PAIR_PRHO, 1e5, 999.9, &scientific, both, 2, &found) == 0 && found == 2 &&
              both[0].formulation == 1 && fabs(both[0].T - 274.12666) < 1e-5 && fabs(both[1].T - 280.22761) < 1e-5,
          "both IAPWS-95 states of 999.9 kg/m3 at 1 bar, either side of the density maximum");
    check(if97_state_Tp(1500, 1e6, &scientific, &w) == 0 && (w.notes & 4) != 0 &&
              if97_state_Tp(1200, 1e6, &scientific, &w) == 0 && (w.notes & 4) == 0,
          "above 1273 K the note of the release's extrapolation");
    scientific.metastable = 1;
    /* 1.2 MPa is above the saturation pressure at 450 K, so the vapour must be denser than the
       saturated vapour's 4.812 kg/m3. */
    check(if97_state_Tp(450, 1.2e6, &scientific, &w) == 0 && (w.notes & 2) && w.formulation == 1 && w.rho > 4.812,
          "IAPWS-95's supercooled vapour by the metastable option");
    /* Cleared again so that the next call can fail for its formulation alone. */
    scientific.metastable = 0;
    scientific.formulation = 2;
    check(if97_state_Tp(500, 1e6, &scientific, &w) == IF97_STATUS_BAD_OPTION, "no formulation 2");

    /* The melting and sublimation pressures (IAPWS R14-08), by their check values. */
    double p_melt = 0;
    /* The ice is given by its number, 1 for ice Ih, and the result is in Pa: 5e2 is half a unit of
       the last digit of 138.268 MPa. */
    check(if97_melting_pressure(1, 260, &p_melt) == 0 && fabs(p_melt - 138.268e6) < 5e2,
          "ice Ih melts at 138.268 MPa, 260 K");
    check(if97_melting_pressure(7, 550, &p_melt) == 0 && fabs(p_melt - 6308.71e6) < 5e3, "ice VII at 550 K");
    check(if97_sublimation_pressure(230, &p_melt) == 0 && fabs(p_melt - 8.94735) < 5e-5, "sublimation at 230 K");
    check(if97_melting_pressure(2, 260, &p_melt) == IF97_STATUS_BAD_OPTION, "no ice II");
    check(if97_melting_pressure(1, 280, &p_melt) == IF97_STATUS_TEMPERATURE_OUT_OF_RANGE,
          "ice Ih's curve ends at 273.16 K");

    /* The releases' properties of a state: R8-97's dielectric constant and R11-07's pKw as fields,
     * R9-97's refractive index by a call, at the releases' check points. */
    scientific.formulation = 1;
    /* Both fields are NaN by default; the releases option set below is what fills them. */
    check(if97_state_pair(IF97_PAIR_TRHO, 298.15, 999.242866, &scientific, &w) == 0 && isnan(w.epsilon) && isnan(w.pKw),
          "no dielectric constant or pKw unless asked for");
    scientific.releases = 1;
    check(if97_state_pair(IF97_PAIR_TRHO, 298.15, 999.242866, &scientific, &w) == 0 &&
              fabs(w.epsilon - 78.5907250) < 5e-7,
          "the dielectric constant at 298.15 K, 999.242866 kg/m3");
    double n = 0;
    /* The state supplies temperature and density, and the wavelength is given in metres. The
       second call uses the same state, so its failure comes from the 2 um alone. */
    check(if97_state_pair(IF97_PAIR_TRHO, 298.15, 997.047435, &scientific, &w) == 0 &&
              if97_refractive_index(&w, 0.2265e-6, &n) == 0 && fabs(n - 1.39277824) < 5e-9,
          "the refractive index at 0.2265 um");
    check(if97_refractive_index(&w, 2e-6, &n) == IF97_STATUS_OUTSIDE_RELEASE, "beyond the refractive index's range");
    check(if97_state_pair(IF97_PAIR_TRHO, 600, 700, &scientific, &w) == 0 && fabs(w.pKw - 11.203153) < 5e-7,
          "pKw at 600 K, 700 kg/m3");

    if (failures == 0) printf("ok\n");
    /* The exit status lets a test runner see a failure without reading the output. */
    return failures == 0 ? 0 : 1;
}
