// The plug-in's exported entry points. Everything else in the plug-in has hidden visibility; on
// Windows the export table (names and ordinals) is fixed by if97_ombrix.def.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define IF97_OMBRIX_EXPORT
#else
#define IF97_OMBRIX_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Evaluates catalogue function `function_number` (1..65) on the arguments in val[0], val[1] and
// writes the result into val[0]. Returns 1 on success; 0 if the number is not in the catalogue
// (val untouched) or if the evaluation failed (val[0] set to a quiet NaN, text in
// ombrix_last_error).
IF97_OMBRIX_EXPORT std::int32_t ombrix_external(double* val, void* ignored, std::int32_t function_number);

// Reads catalogue row `index` (from 0). Returns 1 and writes the ten outputs, or 0 and writes
// nothing at the terminator row (index 65) and for any index outside the catalogue.
IF97_OMBRIX_EXPORT std::int32_t user_definition(std::int32_t index, const char** out_name,
                                                const char** out_argument_text,
                                                std::int32_t* out_argument_count,
                                                std::int32_t* out_extra_a,
                                                std::int32_t* out_function_number,
                                                std::int32_t* out_zero, std::int32_t* out_extra_c,
                                                std::int32_t* out_extra_b, std::int32_t* out_extra_d,
                                                std::int32_t* out_extra_e);

// Version of the host's external-function interface: 51051.
IF97_OMBRIX_EXPORT std::int32_t version_info();

// Called by the host around a simulation; the library keeps no per-simulation state. Return 1.
IF97_OMBRIX_EXPORT std::int32_t simulation_setup(void* ignored);
IF97_OMBRIX_EXPORT std::int32_t simulation_shutdown(void* ignored);

// Stores the host's shared record; returns 1 if both of its marker words are right, else 0.
IF97_OMBRIX_EXPORT std::int32_t set_gv(void* record);

// Version of the function set: 1.
IF97_OMBRIX_EXPORT std::int32_t funcversion_info();

// The text of the last failed evaluation on the calling thread, "" after a successful one.
// The pointer stays valid until the next call of ombrix_external on the same thread.
IF97_OMBRIX_EXPORT const char* ombrix_last_error();

}  // extern "C"
