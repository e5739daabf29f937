// Constants of the formulation, and the error codes with their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "if97/common/constants.hpp"
#include "if97/common/errors.hpp"
#include "if97/catalogue/functions.hpp"

namespace {

// Copies the bytes with memcpy, since reading a double through a pointer to an integer would be
// undefined behaviour. Comparing words instead of values shows a difference of one unit in the
// last place.
std::uint64_t bits(double value) {
    std::uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

TEST(Constants, TriplePointPressureIsOneUlpAboveNearest) {
    // The constant is pinned twice: by its bit pattern, and as the next double above the one
    // nearest to 611.656. A constant written plainly as 611.656 would fail both lines.
    EXPECT_EQ(bits(IF97::get_ptrip()), 0x40831D3F7CED9169u);
    EXPECT_EQ(IF97::get_ptrip(), std::nextafter(611.656, 1000.0));
    EXPECT_LT(IF97::get_Pmin(), IF97::get_ptrip());
}

// The comparisons are exact, so a getter that reached its value through a unit conversion with a
// rounding error would fail.
TEST(Constants, ValuesAsPublished) {
    EXPECT_EQ(IF97::get_Ttrip(), 273.16);
    EXPECT_EQ(IF97::get_Tcrit(), 647.096);
    EXPECT_EQ(IF97::get_pcrit(), 22064000.0);
    EXPECT_EQ(IF97::get_rhocrit(), 322.0);
    EXPECT_EQ(IF97::get_Tmin(), 273.15);
    EXPECT_EQ(IF97::get_Pmin(), 611.213);
    EXPECT_EQ(IF97::get_Tmax(), 1073.15);
    EXPECT_EQ(IF97::get_Pmax(), 100000000.0);
    EXPECT_EQ(IF97::get_MW(), 0.018015268);
    EXPECT_EQ(IF97::get_Rgas(), 461.526);
}

TEST(Errors, EveryCodeHasItsFixedText) {
    using IF97::Error;
    // A code is checked only if it has a row here, so a new one needs its row added by hand.
    const struct {
        Error error;
        const char* text;
    } cases[] = {
        {Error::none, ""},
        {Error::temperature_out_of_range, "Temperature out of range"},
        {Error::pressure_out_of_range, "Pressure out of range"},
        // Two distinct texts that differ only in the case of their first letter.
        {Error::subregion_pressure_out_of_range, "pressure out of range"},
        {Error::near_critical_out_of_range, "Out of range"},
        {Error::enthalpy_out_of_range, "Enthalpy out of range"},
        {Error::entropy_out_of_range, "Entropy out of range"},
        {Error::quality_out_of_range, "Quality out of range"},
        {Error::unmatched_region, "Unable to match region"},
        {Error::region4_from_Tp, "Cannot use Region 4 with T and p as inputs"},
        {Error::quality_undetermined, "Quality cannot be determined for these inputs."},
        {Error::quality_supercritical, "Quality not defined in supercritical region."},
        {Error::no_finite_result, "No finite result for these inputs"},
    };
    // STREQ compares the characters and their case, so "Pressure out of range" and "pressure out
    // of range" cannot stand in for each other.
    for (const auto& c : cases) EXPECT_STREQ(IF97::error_text(c.error), c.text);
    // A Result is built implicitly from either a value or an Error, and ok() tells which of the
    // two it holds.
    const IF97::Result<double> value = 2.5, failure = Error::pressure_out_of_range;
    EXPECT_TRUE(value.ok());
    EXPECT_EQ(value.value(), 2.5);
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.error(), Error::pressure_out_of_range);
}

}  // namespace
