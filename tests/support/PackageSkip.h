// A test that cannot run because a package is not installed says which one and
// is skipped; where TW_REQUIRE_PACKAGES is set (CI, whose set-up installs every
// package) it fails instead, so a missing package never hides a test there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#define TW_SKIP_FOR_PACKAGE(reason)                                                      \
  do {                                                                                   \
    if (std::getenv("TW_REQUIRE_PACKAGES")) {                                            \
      FAIL() << reason << " (and TW_REQUIRE_PACKAGES is set: a missing package fails)"; \
    } else {                                                                             \
      GTEST_SKIP() << reason;                                                            \
    }                                                                                    \
  } while (0)
