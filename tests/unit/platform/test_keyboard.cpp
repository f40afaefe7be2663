// The key queue: fifteen presses, extended keys in two parts.
#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace {

TEST(KeyQueue, HoldsFifteenPressesAndReadsExtendedKeysInTwoParts) {
  platform::ResetKeyboard();
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(platform::PushKey({static_cast<uint8_t>('a' + i), 0}));
  EXPECT_FALSE(platform::PushKey({'z', 0}));
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(platform::ReadKey(), 'a' + i);
  EXPECT_FALSE(platform::KeyPressed());

  platform::PushKey({0, 81});
  EXPECT_EQ(platform::ReadKey(), 0);
  EXPECT_TRUE(platform::KeyPressed());  // the second code is held
  EXPECT_EQ(platform::ReadKey(), 81);
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 0);  // nothing there: no wait
}

}  // namespace
