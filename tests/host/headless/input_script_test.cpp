// The input script: every command read as its line says, keys with the keys held with them,
// and faults that name the file, the line and what is wrong.
#include "pc/host/headless/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputScript, ParsesEveryCommand) {
  pc::InputScript script;
  std::string error;
  // The comment line and the blank one give no event, so ten lines with text leave nine events.
  // One line ends in CR LF, and its carriage return must not become part of the button's name.
  ASSERT_TRUE(pc::parse_input_script(
      "# comment\n\n0 move 160 60  # the pointer\n10 press left\r\n20 release middle\n30 key a\n"
      "30 key F1\n40 key Return\n50 screenshot out.png\n60 quit\n70 key keypad_7\n",
      "s", script, error))
      << error;
  ASSERT_EQ(script.events.size(), 9u);
  EXPECT_TRUE(script.events[0].is("move"));
  EXPECT_EQ(script.events[0].x, 160);
  // Script times are milliseconds and events hold nanoseconds: 10 becomes 10,000,000.
  EXPECT_EQ(script.events[1].time_ns, 10'000'000);
  EXPECT_EQ(script.events[2].button, 2);
  EXPECT_EQ(script.events[3].scan_code, 0x1E);
  EXPECT_EQ(script.events[3].character, 'a');
  EXPECT_EQ(script.events[4].scan_code, 0x3B);
  // A key that types nothing, such as F1, has character 0 and is told by its scan code alone.
  EXPECT_EQ(script.events[4].character, 0);
  EXPECT_EQ(script.events[5].character, 0x0D);
  EXPECT_EQ(script.events[6].path, "out.png");
  EXPECT_TRUE(script.events[7].is("quit"));
  EXPECT_EQ(script.events[8].scan_code, 0x47) << "Keypad 7, '_' for its space";
  EXPECT_EQ(script.events[8].character, '7');
}

// A capital letter stands for the key with Shift, so "A" and "shift+a" give the same event, and
// modifier names are taken in either case. Ctrl with a letter gives its place in the alphabet, a
// being 1. Function keys change their scan code instead: F1 is 3Bh, with Shift 54h. When Shift and
// Alt are both held with F2, Alt decides, giving 69h. In "Shift++" the first plus joins and the
// second is the key.
TEST(InputScript, KeysTakeShiftCtrlAndAltHeldWithThem) {
  struct Case {
    const char* key;
    std::uint8_t scan_code, character;
  } cases[] = {
      {"a", 0x1E, 'a'},          {"A", 0x1E, 'A'},       {"Shift+3", 0x04, '#'},
      {"shift+a", 0x1E, 'A'},    {"Ctrl+a", 0x1E, 0x01}, {"Alt+x", 0x2D, 0},
      {"Alt+1", 0x78, 0},        {"Shift+F1", 0x54, 0},  {"CTRL+F10", 0x67, 0},
      {"Shift+Alt+F2", 0x69, 0}, {"Ctrl+Left", 0x73, 0}, {"Keypad_Enter", 0x1C, 0x0D},
      {"Shift++", 0x0D, '+'},
  };
  for (const Case& c : cases) {
    pc::InputScript script;
    std::string error;
    ASSERT_TRUE(pc::parse_input_script(std::string("0 key ") + c.key + "\n", "s", script, error))
        << c.key << ": " << error;
    EXPECT_EQ(script.events[0].scan_code, c.scan_code) << c.key;
    EXPECT_EQ(script.events[0].character, c.character) << c.key;
  }
}

TEST(InputScript, FaultsNameTheFileTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 jump\n", "demo.txt:1: unknown command 'jump'"},
      {"\n0 move 1\n", "demo.txt:2: 'move' takes x and y in pixels"},
      {"0 move 1 y\n", "demo.txt:1: bad position '1 y'"},
      {"x move 1 2\n", "demo.txt:1: bad time 'x'; milliseconds from the start"},
      {"-5 quit\n", "demo.txt:1: bad time '-5'; milliseconds from the start"},
      {"10 quit\n5 quit\n", "demo.txt:2: time 5 goes back before 10"},
      {"0 press thumb\n", "demo.txt:1: unknown button 'thumb'; left, right or middle"},
      {"0 key NoSuchKey\n", "demo.txt:1: unknown key 'NoSuchKey'"},
      {"0 key Shift+\n", "demo.txt:1: unknown key 'Shift+'"},
      {"0 key Ctrl+NoSuchKey\n", "demo.txt:1: unknown key 'Ctrl+NoSuchKey'"},
      {"0\n", "demo.txt:1: a time needs a command after it"},
      {"0 quit now\n", "demo.txt:1: 'quit' takes nothing"},
      {"99999999999999999999 quit\n", "demo.txt:1: bad time '99999999999999999999'"},
  };
  for (const Case& c : cases) {
    pc::InputScript script;
    std::string error;
    EXPECT_FALSE(pc::parse_input_script(c.text, "demo.txt", script, error)) << c.text;
    // Compares only the start of the message, so a case may leave out its tail, as the one with
    // the twenty-digit time does.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// A script held in memory keeps to the same line limit as a file.
TEST(InputScript, ALineLongerThan4096BytesIsAFault) {
  // "0 quit #" is 8 bytes, so 4088 more make exactly 4096. The padding is a comment, yet it counts
  // towards the limit; the line end does not.
  const std::string longest = "0 quit #" + std::string(4096 - 8, 'x');
  pc::InputScript script;
  std::string error;
  EXPECT_TRUE(pc::parse_input_script(longest + "\n", "demo.txt", script, error)) << error;
  EXPECT_FALSE(pc::parse_input_script("\n" + longest + "x\n", "demo.txt", script, error));
  EXPECT_EQ(error, "demo.txt:2: a line longer than 4096 bytes");
}

}  // namespace
