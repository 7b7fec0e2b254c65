#include <gtest/gtest.h>

#include "HostOptions.h"

TEST(HostOptionsTest, Placeholder) {
  std::string error;
  EXPECT_TRUE(parseHostOptions({}, &error));
}
