// The host's keys: Right Ctrl held with the key that the layout marks with the letter.
#include "pc/host/host_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(HostKeys, ALetterIsTheKeyTheLayoutMarksWithIt) {
  // AZERTY puts M where QWERTY has ';', and a comma where QWERTY has M.
  const pc::HostKey* capture = pc::find_host_key(*pc::find_key(";"), U'm');
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->action, pc::HostAction::mouse_capture);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("M"), U','), nullptr);
  const pc::HostKey* shot = pc::find_host_key(*pc::find_key("S"), U'S');
  ASSERT_NE(shot, nullptr) << "upper case, as with Shift held";
  EXPECT_EQ(shot->action, pc::HostAction::screenshot);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("F"), U'f')->action, pc::HostAction::fullscreen);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("V"), U'v')->action, pc::HostAction::mute);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("F12"), 0), nullptr) << "F12 is the program's";
  // The speed keys go by their place.
  EXPECT_EQ(pc::find_host_key(*pc::find_key("Up"), 0)->action, pc::HostAction::faster);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("Down"), 0)->action, pc::HostAction::slower);
  EXPECT_EQ(pc::find_host_key(*pc::find_key("Keypad 8"), U'8'), nullptr) << "not the keypad's Up";
}

TEST(HostKeys, EachKeyAndEachActionIsListedOnce) {
  std::set<std::string> keys;
  std::set<pc::HostAction> actions;
  for (const pc::HostKey& key : pc::host_keys()) {
    EXPECT_TRUE(keys.insert(key.key).second) << key.key;
    EXPECT_TRUE(actions.insert(key.action).second) << key.what;
  }
  EXPECT_EQ(actions.size(), 6u);
}

}  // namespace
