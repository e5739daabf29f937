// Constants of the formulation, and the error helpers' classes and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "if97/constants.hpp"
#include "if97/errors.hpp"

namespace {

std::uint64_t bits(double value) {
    std::uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

TEST(Constants, TriplePointPressureIsOneUlpAboveNearest) {
    EXPECT_EQ(bits(IF97::get_ptrip()), 0x40831D3F7CED9169u);
    EXPECT_EQ(IF97::get_ptrip(), std::nextafter(611.656, 1000.0));
    EXPECT_LT(IF97::get_Pmin(), IF97::get_ptrip());
}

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

TEST(Errors, HelpersRaiseTheirClassWithTheText) {
    try {
        IF97::errors::raise_out_of_range(IF97::errors::pressure_out_of_range);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Pressure out of range");
    }
    try {
        IF97::errors::raise_invalid_argument(IF97::errors::bad_output_key);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Bad key to output");
    }
    // Two distinct texts that differ only in the case of their first letter.
    EXPECT_STRNE(IF97::errors::pressure_out_of_range, IF97::errors::subregion_pressure_out_of_range);
}

}  // namespace
