// The "don't blank now" requests: cookies, their owners, and the end of a
// request with its owner's connection.

#include "inhibition_table.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(InhibitionTableTest, EachRequestHasItsOwnCookieAndEndsByIt) {
  InhibitionTable table;
  EXPECT_FALSE(table.Any());
  const std::uint32_t a = table.Add(":1.5", "firefox", "video");
  const std::uint32_t b = table.Add(":1.5", "firefox", "audio");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(table.Any());
  EXPECT_TRUE(table.Remove(":1.5", a));
  EXPECT_FALSE(table.Remove(":1.5", a)) << "ended twice";
  EXPECT_TRUE(table.Any());
  EXPECT_TRUE(table.Remove(":1.5", b));
  EXPECT_FALSE(table.Any());
}

TEST(InhibitionTableTest, AnotherProgramCannotEndARequest) {
  InhibitionTable table;
  const std::uint32_t cookie = table.Add(":1.5", "mpv", "playing");
  EXPECT_FALSE(table.Remove(":1.9", cookie));
  EXPECT_TRUE(table.Any());
}

TEST(InhibitionTableTest, AGoneConnectionEndsItsRequestsOnly) {
  InhibitionTable table;
  table.Add(":1.5", "mpv", "playing");
  table.Add(":1.5", "mpv", "again");
  const std::uint32_t other = table.Add(":1.7", "impress", "presenting");
  table.OwnerGone(":1.5");
  EXPECT_FALSE(table.Holds(":1.5"));
  EXPECT_TRUE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Remove(":1.7", other));
  EXPECT_FALSE(table.Any());
}

}  // namespace
}  // namespace velmora
