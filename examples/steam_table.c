/* A C program that links the plug-in as an ordinary shared library (nothing loaded at run time)
 * and calls it by function number: a few properties of live steam and of feed water, and one
 * failure with its reason. */
#include <stdio.h>

#include "if97_ombrix.h"

static int show(const char* what, int32_t number, double first, double second) {
    double val[2] = {first, second};
    if (ombrix_external(val, NULL, number) == 1) {
        printf("%-44s %.9g\n", what, val[0]);
        return 0;
    }
    printf("%-44s failed: %s\n", what, ombrix_last_error());
    return 1;
}

int main(void) {
    int failures = 0;
    if (version_info() != IF97_OMBRIX_INTERFACE_VERSION) return 2;
    failures += show("density at 823.15 K, 10 MPa (kg/m3)", IF97_OMBRIX_RHOMASS_TP, 823.15, 10e6);
    failures += show("enthalpy at 823.15 K, 10 MPa (J/kg)", IF97_OMBRIX_HMASS_TP, 823.15, 10e6);
    failures += show("entropy at 823.15 K, 10 MPa (J/(kg K))", IF97_OMBRIX_SMASS_TP, 823.15, 10e6);
    failures += show("saturation temperature at 1 bar (K)", IF97_OMBRIX_TSAT97, 1e5, 0);
    failures += show("density of feed water, 473.15 K, 15 MPa", IF97_OMBRIX_RHOMASS_TP, 473.15, 15e6);
    /* Below the formulation's range: a failure, with its reason. */
    if (show("saturation pressure at 200 K (Pa)", IF97_OMBRIX_PSAT97, 200, 0) != 1) failures += 1;
    return failures == 0 ? 0 : 1;
}
