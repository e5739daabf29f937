// The double-double evaluation of IAPWS-95 for any processor (Dekker's splitting for exact
// products).
#define IF97_FMA_BUILD 0
#define IF97_EXACT95 plain_build
#include "if97/iapws95/helmholtz95_exact.inc"
