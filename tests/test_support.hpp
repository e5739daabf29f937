// Helpers shared by the property tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "if97/common/errors.hpp"
#include "if97/industrial/regions/gibbs.hpp"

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

// The value of a result that must succeed; a failure of the test (with the error's text) if not.
template <typename T>
T ok(const IF97::Result<T>& result) {
    if (!result.ok()) ADD_FAILURE() << "failed with '" << IF97::error_text(result.error()) << "'";
    return result.value();
}

// Checks that `result` is a success.
template <typename T>
testing::AssertionResult succeeds(const IF97::Result<T>& result) {
    if (result.ok()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "failed with '" << IF97::error_text(result.error()) << "'";
}

// Checks that `result` is the failure whose text is `text`.
template <typename T>
testing::AssertionResult fails_with(const IF97::Result<T>& result, const std::string& text) {
    if (result.ok())
        return testing::AssertionFailure()
               << "succeeded with " << testing::PrintToString(result.value()) << ", expected '" << text << "'";
    if (text == IF97::error_text(result.error())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "failed with '" << IF97::error_text(result.error()) << "', expected '" << text
                                       << "'";
}

// `property` of Gibbs region g at (T, p).
inline double at(const IF97::GibbsRegion& g, IF97::Property property, double T, double p) {
    return IF97::gibbs(g, property, T, p);
}

}  // namespace if97_test
