#include <gtest/gtest.h>
TEST(TitleOnADisplay, Placeholder) {}
