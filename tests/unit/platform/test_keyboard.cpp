// The key queue: fifteen presses, extended keys in two parts.
#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace {

TEST(KeyQueue, HoldsFifteenPressesAndReadsExtendedKeysInTwoParts) {
  platform::ResetKeyboard();
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(platform::PushChar(static_cast<uint8_t>('a' + i)));
  EXPECT_FALSE(platform::PushChar('z'));
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(platform::ReadKey(), 'a' + i);
  EXPECT_FALSE(platform::KeyPressed());

  platform::PushExtended(81);
  EXPECT_EQ(platform::ReadKey(), 0);
  EXPECT_TRUE(platform::KeyPressed());  // the second code is held
  EXPECT_EQ(platform::ReadKey(), 81);
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);  // nothing there: no wait
}

}  // namespace
