/*
 * Keeps one text per thread, copied in on failure and emptied on success; readers get the buffer
 * itself, so a later call changes what their pointer shows.
 */
#include "interface/last_error.hpp"

#include <cstddef>
#include <cstring>

namespace ombrix {

namespace {

constexpr std::size_t last_error_capacity = 256;
thread_local char last_error[last_error_capacity] = "";

}  // namespace

void set_last_error(const char* text) {
    std::size_t length = std::strlen(text);
    // Longer texts are cut to 255 bytes, leaving room for the terminator.
    if (length >= last_error_capacity) length = last_error_capacity - 1;
    std::memcpy(last_error, text, length);
    last_error[length] = '\0';
}

void clear_last_error() { last_error[0] = '\0'; }

const char* last_error_text() { return last_error; }

}  // namespace ombrix
