// Layout of the host's shared global record as far as this library reads it: two 32-bit marker
// words, the first at the start and the second behind 400 bytes of host data. The marker values
// are defined by the host's interface; these constants must equal the host's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ombrix {

inline constexpr std::uint32_t host_record_head_marker = 0x58424D4Fu;  // "OMBX" little-endian
inline constexpr std::uint32_t host_record_tail_marker = 0x4C424F47u;  // "GOBL" little-endian
inline constexpr std::size_t host_record_tail_offset = 404;
inline constexpr std::size_t host_record_size = 408;

}  // namespace ombrix
