// Test entry point: GoogleTest's, with a crash guard so that a crash under wine fails the test.
#include <gtest/gtest.h>

#include "tools/crash_guard.hpp"

int main(int argc, char** argv) {
    ombrix::install_crash_guard();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
