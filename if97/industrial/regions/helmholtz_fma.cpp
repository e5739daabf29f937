// The compensated Helmholtz evaluation for processors with fma (compiled with -mfma; called only
// where the processor has it).
#define IF97_FMA_BUILD 1
#define IF97_HELMHOLTZ_KERNEL fma_kernel
#include "if97/industrial/regions/helmholtz_kernel.inc"
