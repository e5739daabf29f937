// The double-double evaluation of IAPWS-95 for processors with fma (compiled with -mfma).
#define IF97_FMA_BUILD 1
#define IF97_EXACT95 fma_build
#include "if97/iapws95/helmholtz95_exact.inc"
