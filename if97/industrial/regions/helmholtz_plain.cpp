// The compensated Helmholtz evaluation for any processor (Dekker's splitting for exact products).
#define IF97_FMA_BUILD 0
#define IF97_HELMHOLTZ_KERNEL plain_kernel
#include "if97/industrial/regions/helmholtz_kernel.inc"
