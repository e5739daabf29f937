// Errors of the property library as values: every kernel function returns a Result, a value or
// an Error code; nothing is thrown. The plug-in boundary turns a code into its fixed text.
#pragma once

#include <cstdint>

namespace IF97 {

// The failures the host can see, each with one fixed text (error_text): error_list.inc.
enum class Error : std::uint8_t {
    none,
#define IF97_ERROR(name, text, what) name,
#include "if97/common/error_list.inc"
#undef IF97_ERROR
};
// The last row of the list (the codes run from 1 to it).
constexpr Error last_error = static_cast<Error>(0
#define IF97_ERROR(name, text, what) +1
#include "if97/common/error_list.inc"
#undef IF97_ERROR
);

// The fixed text of `error`; "" for Error::none.
const char* error_text(Error error);

// A value, or the Error that took its place. A double's is small and trivially copyable, returned
// in registers; a whole state's is read in place (value() of a named result is a reference).
template <typename T>
class Result {
public:
    constexpr Result(const T& value) : value_(value), error_(Error::none) {}  // NOLINT: a value is a result
    constexpr Result(Error error) : value_(), error_(error) {}                // NOLINT: so is an error

    constexpr bool ok() const { return error_ == Error::none; }
    constexpr explicit operator bool() const { return ok(); }
    // The value; meaningful only when ok().
    constexpr const T& value() const& { return value_; }
    constexpr T value() && { return value_; }
    constexpr Error error() const { return error_; }

private:
    T value_;
    Error error_;
};

}  // namespace IF97

// The one way an error is passed on: a value is a Result<T> (its error in the place of the value),
// taken apart by IF97_TRY, never by hand. An operation that fills a whole State in place (state_Tp
// and the saturated states inside the searches, which would otherwise copy one for every trial)
// returns Error with the State as an out-parameter, and its Result form is a thin wrapper of it;
// no other operation has two signatures.
//
// Evaluates `expression` (a Result); on an error returns that error from the enclosing function,
// else declares `name` with its value.
#define IF97_TRY(name, expression)                             \
    const auto& name##_result_ = (expression); /* (no copy) */ \
    if (!name##_result_.ok()) return name##_result_.error();   \
    const auto& name = name##_result_.value()
