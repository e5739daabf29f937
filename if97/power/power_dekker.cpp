// The power kernel's chains with Dekker's splitting, for processors without fma.
#define IF97_FMA_BUILD 0
#define IF97_CHAIN_SUFFIX dekker
#include "if97/power/power_chain.inc"
