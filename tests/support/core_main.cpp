#include <gtest/gtest.h>

// Core tests need no application object: the code they test is plain and Qt SQL works without one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
