#pragma once
// For the targets that drive the core through the recording doubles of the
// unit tests: a double that meets something unexpected records a test failure
// rather than stopping, so each input ends by asking whether one did.

#include "fuzz/FuzzSupport.h"

#include <gtest/gtest.h>

namespace pelnor::fuzz {

inline void RequireNoDoubleComplaint() {
    Require(!::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed(),
            "a test double met a call it does not allow (see the failure above)");
}

} // namespace pelnor::fuzz
