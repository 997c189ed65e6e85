// The built demo headless, whose screenshot or recording cannot be written: one line names
// the file and the reason, the run ends with status 1 rather than the demo's 0, and a file
// that stood under the name is left as it was, with no temporary file beside it. A file size
// limit (`ulimit -f`) makes a write fail half-way, as a full disk does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/gif_reading.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::read_file;
using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

// Runs the built demo once per table row and compares its exit status, its standard error and what
// is left in its folder with the row's expectations. Each run gets a fresh folder, filled first
// with the driver, the script and the row's earlier files. Afterwards the other entries are each
// reduced to a LeftFile, sorted and compared as one list, so the same struct describes both the
// files made beforehand and those expected at the end.
struct LeftFile {
  std::string name;
  std::string contents;  // "GIF" and "PNG": a whole picture of that kind; "folder": a folder
  bool operator==(const LeftFile&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a mismatch between two lists prints names
// and contents rather than raw object bytes.
void PrintTo(const LeftFile& f, std::ostream* out) {
  *out << f.name << " (" << f.contents << ")";
}

struct OutputCase {
  const char* name;
  std::vector<LeftFile> before;  // files made before the run
  std::string script;
  bool recorded;  // with MODE13_RECORD=run.gif
  // Handed to run_program as it stands: the rows with 0 expect no "File too large", while 200
  // stops the screenshot and 8000 the recording.
  rlim_t file_size_limit;
  int status;
  std::string error;
  // Must be listed in name order, because the test sorts what it finds before comparing.
  std::vector<LeftFile> left;  // besides the driver and the script
};

void PrintTo(const OutputCase& c, std::ostream* out) {
  *out << c.name;
}

const char kRun[] = "0 move 160 60\n100 screenshot screen.png\n300 press right\n";
const char kRunQuit[] = "0 move 160 60\n100 screenshot screen.png\n300 quit\n";

// A row with a ThenQuit twin must give status 1 whether its script ends with the right button or
// with quit. In the row with control bytes, the escape and bell characters of the name each come
// out as ? in the message.
const OutputCase kOutputCases[] = {
    {"AllWritten", {}, kRun, true, 0, 0, "", {{"run.gif", "GIF"}, {"screen.png", "PNG"}}},
    {"ScreenshotIntoAMissingFolder",
     {},
     "0 move 160 60\n100 screenshot no-such-folder/screen.png\n300 press right\n",
     false,
     0,
     1,
     "mode13: cannot write the screenshot no-such-folder/screen.png: No such file or directory\n",
     {}},
    {"ScreenshotIntoAMissingFolderThenQuit",
     {},
     "100 screenshot no-such-folder/screen.png\n300 quit\n",
     false,
     0,
     1,
     "mode13: cannot write the screenshot no-such-folder/screen.png: No such file or directory\n",
     {}},
    {"ScreenshotOntoAFolder",
     {{"screen.png", "folder"}},
     kRun,
     false,
     0,
     1,
     "mode13: cannot write the screenshot screen.png: Is a directory\n",
     {{"screen.png", "folder"}}},
    {"ScreenshotWithControlBytesInItsName",
     {},
     "100 screenshot no\x1b]0;x\x07/screen.png\n300 press right\n",
     false,
     0,
     1,
     "mode13: cannot write the screenshot no?]0;x?/screen.png: No such file or directory\n",
     {}},
    {"ScreenshotPastTheFileSizeLimit",
     {{"screen.png", "an older screenshot"}},
     kRun,
     false,
     200,
     1,
     "mode13: cannot write the screenshot screen.png: File too large\n",
     {{"screen.png", "an older screenshot"}}},
    {"RecordingPastTheFileSizeLimit",
     {{"run.gif", "an older recording"}},
     "0 move 160 60\n1500 move 100 100\n2000 press right\n",
     true,
     8000,
     1,
     "mode13: cannot write the recording run.gif: File too large\n",
     {{"run.gif", "an older recording"}}},
    {"RecordingPastTheFileSizeLimitThenQuit",
     {{"run.gif", "an older recording"}},
     "0 move 160 60\n1500 move 100 100\n2000 quit\n",
     true,
     8000,
     1,
     "mode13: cannot write the recording run.gif: File too large\n",
     {{"run.gif", "an older recording"}}},
    {"ReplacesWhatWasThere",
     {{"run.gif", "an older recording"}, {"screen.png", "an older screenshot"}},
     kRunQuit,
     true,
     0,
     0,
     "",
     {{"run.gif", "GIF"}, {"screen.png", "PNG"}}},
};

// What stands at `path`, as a LeftFile describes it.
LeftFile describe(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (std::filesystem::is_directory(path)) return {name, "folder"};
  const std::string bytes = read_file(path.string());
  // The letters PNG stand at bytes 1 to 3 of the signature, after its first byte. A file of 100
  // bytes or fewer falls through and comes back as its raw bytes, which do not equal "PNG".
  if (bytes.substr(1, 3) == "PNG" && bytes.size() > 100) return {name, "PNG"};
  // A recording that is not whole becomes "?", which no row expects, so a cut-off file fails the
  // comparison.
  if (bytes.substr(0, 3) == "GIF") return {name, mode13_test::read_gif(path).whole ? "GIF" : "?"};
  return {name, bytes};
}

class DemoOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(DemoOutput, ThatFailsFailsTheRunAndKeepsWhatWasThere) {
  const OutputCase& c = GetParam();
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  write_file(folder / "run.txt", c.script);
  for (const LeftFile& f : c.before) {
    // Only "folder" is special here; other contents are written as literal text, so "GIF" would
    // not make a picture.
    if (f.contents == "folder")
      std::filesystem::create_directory(folder / f.name);
    else
      write_file(folder / f.name, f.contents);
  }
  // The names are relative to the folder the demo runs in, which is why the expected messages hold
  // no temporary path.
  std::vector<std::string> environment{"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"};
  if (c.recorded) environment.push_back("MODE13_RECORD=run.gif");
  const auto result =
      run_program(REPELLED_LINE, environment, folder.path(), {.file_size = c.file_size_limit});
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.error);
  EXPECT_EQ(result.out, "");
  std::vector<LeftFile> left;
  // Everything but the two input files is collected, so a temporary file left behind would be one
  // entry too many and break the equality below.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "SVGA256.BGI" && name != "run.txt") left.push_back(describe(entry.path()));
  }
  // Directory iteration has no defined order.
  std::sort(left.begin(), left.end(),
            [](const LeftFile& a, const LeftFile& b) { return a.name < b.name; });
  EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DemoOutput, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
