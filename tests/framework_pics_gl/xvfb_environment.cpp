// One private X server with Mesa for every test of this program.
#include <gtest/gtest.h>

#include "tests/platform_gl/xvfb.h"

namespace {
const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);
}  // namespace
