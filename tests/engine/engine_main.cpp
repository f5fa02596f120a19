#include <gtest/gtest.h>

// The engine needs no application object: its computations are plain code and Qt SQL works without one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
