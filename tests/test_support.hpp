// Helpers shared by the property tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace if97_test {

// Checks `actual` against a reference value quoted to a few significant digits: the relative
// difference must be below `relative` (for a reference of 0, the absolute difference).
inline testing::AssertionResult near_relative(double actual, double expected, double relative) {
    const double scale = expected == 0 ? 1.0 : std::fabs(expected);
    if (std::fabs(actual - expected) <= relative * scale) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "actual " << testing::PrintToString(actual) << " expected "
                                       << testing::PrintToString(expected) << " (relative difference "
                                       << std::fabs(actual - expected) / scale << ", allowed " << relative << ")";
}

// Runs `call` and checks that it throws exactly `Error` with the message `text`.
template <typename Error>
testing::AssertionResult throws_with(const std::function<void()>& call, const std::string& text) {
    try {
        call();
    } catch (const Error& error) {
        if (text == error.what()) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "message '" << error.what() << "', expected '" << text << "'";
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << "wrong error class, message '" << error.what() << "'";
    }
    return testing::AssertionFailure() << "no error raised, expected '" << text << "'";
}

}  // namespace if97_test
