// The function catalogue handed to the host, and the dispatch from function number to property
// function.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ombrix {

struct CatalogueEntry {
    const char* name;           // null only in the terminator row
    const char* argument_text;  // "" for a function without arguments
    std::uint8_t argument_count;
    std::uint8_t extra_a;
    std::uint16_t function_number;
    std::int8_t extra_b;
    std::uint8_t extra_c;
    std::uint8_t extra_d;
    std::uint8_t extra_e;
};

inline constexpr std::size_t catalogue_size = 65;

// Rows 0..64 carry function numbers 1..65; row 65 is the all-zero terminator.
extern const CatalogueEntry function_catalogue[catalogue_size + 1];

// Evaluates function `number` (1..65, checked by the caller) on val; may throw what the property
// function throws.
double evaluate_catalogue_function(std::uint32_t number, const double* val);

}  // namespace ombrix
