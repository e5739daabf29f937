// The power kernel's chains with fma, for processors that have it (compiled with -mfma; called
// only where the processor reports fma).
#define IF97_TWO_PROD_FMA 1
#define IF97_CHAIN_SUFFIX fma
#include "if97/power_chain.inc"
