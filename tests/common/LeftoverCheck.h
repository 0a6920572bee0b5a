#pragma once
#include <gtest/gtest.h>

// Fails a test that leaves a page or a window alive once its fixture is gone, and frees
// them: a page left behind still hears the session and the notifications, and would send
// requests and answer during the tests after it.
class LeftoverCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override;
};
