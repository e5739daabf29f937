/*
 * Turns an Error into its fixed text by a switch generated from the error list.
 */
#include "if97/common/errors.hpp"

namespace IF97 {

const char* error_text(Error error) {
    switch (error) {
        case Error::none: return "";
#define IF97_ERROR(name, text, what) \
    case Error::name:                \
        return text;
#include "if97/common/error_list.inc"
#undef IF97_ERROR
    }
    // Reached only by a value that matches no listed code.
    return "Unknown error";
}

}  // namespace IF97
