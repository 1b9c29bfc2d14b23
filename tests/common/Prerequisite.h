#pragma once
// A test whose prerequisite is missing says which and why. In CI (CI=true) scripts/setup has installed
// every prerequisite, so a missing one there is a broken setup: the test fails instead of skipping.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace testing_support {

inline bool InContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace testing_support

// Ends the test (or its SetUp) with `reason`: skipped here, failed in CI.
#define CARAMORA_MISSING_PREREQUISITE(reason)                                                               \
    do {                                                                                                    \
        if (::testing_support::InContinuousIntegration())                                                   \
            FAIL() << (reason) << "; in CI (CI=true) every prerequisite is in place, so this is a failure"; \
        GTEST_SKIP() << (reason);                                                                           \
    } while (0)
