#pragma once

// A test of code that reaches the engine through its global instance (the position model lays out its ladder and
// takes a leg's profit from it): frm99 is an engine of the test's own while the test runs, and what it was after.

#include "engine/fm99.h"

#include <gtest/gtest.h>

class WithOwnEngine : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = frm99;
        frm99 = &engine_;
    }
    void TearDown() override { frm99 = previous_; }

private:
    Tfrm99 engine_;
    Tfrm99* previous_ = nullptr;
};
