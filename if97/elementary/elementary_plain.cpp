// The elementary functions' fast paths for any processor (Dekker's splitting for exact products).
#define IF97_FMA_BUILD 0
#define IF97_ELEMENTARY_KERNEL plain_kernel
#include "if97/elementary/elementary_kernel.inc"
