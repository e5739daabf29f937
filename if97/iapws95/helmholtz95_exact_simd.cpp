// The double-double evaluation of IAPWS-95 for processors with AVX2 and fma (compiled with -mavx2
// -mfma): its four lanes of terms in the lanes of a vector.
#define IF97_FMA_BUILD 1
#define IF97_EXACT95 simd_build
#include "if97/iapws95/helmholtz95_exact.inc"
