#pragma once
#include <gtest/gtest.h>
#include "ProcessState.h"

// Fails a test that leaves a page or a window alive once its fixture is gone, and frees
// them: a page left behind still hears the session and the notifications, and would send
// requests and answer during the tests after it. Fails a test after which the process is not
// as the test found it (ProcessState: a smaller screen, another clock, ...), and puts it back,
// so that no later test runs on what this one left.
class LeftoverCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    ProcessState before_;
};
