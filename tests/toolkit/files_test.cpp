// Palette files and raw buffer files: stored forms, results and diagnostics.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graph.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::files_in;
using mode13_test::read_file;
using mode13_test::TempFolder;
using mode13_test::write_file;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

using Palette = std::array<char, 768>;

// The explicit size keeps zero bytes, which a conversion from a C string would stop at.
std::string bytes_of(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Counts line ends, so a message without its final newline counts as no line.
int lines_in(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- palette files ----------------------------------------------------------------------

TEST(PaletteFile, ZeroPaletteIsStoredAs768DigitZeros) {
  TempFolder folder;
  Palette p{};
  EXPECT_EQ(save_palette((folder / "zero.pal").c_str(), p.data()), 0);
  EXPECT_EQ(read_file(folder / "zero.pal"), std::string(768, '0'));
}

TEST(PaletteFile, EachComponentIsStoredPlus48) {
  TempFolder folder;
  Palette p{};
  p[0] = 0;
  p[1] = 32;
  p[2] = 63;
  ASSERT_EQ(save_palette((folder / "a.pal").c_str(), p.data()), 0);
  const std::string stored = read_file(folder / "a.pal");
  ASSERT_EQ(stored.size(), 768u);
  // 0, 32 and 63 become 30h, 50h and 6Fh. The fourth byte is the untouched p[3], a zero stored as
  // 30h.
  EXPECT_EQ(stored.substr(0, 4), "\x30\x50\x6F\x30");
}

TEST(PaletteFile, SaveThenLoadGivesTheSameBytesAndLeavesTheSavedBufferAsItWas) {
  TempFolder folder;
  // Every byte value, the out-of-range ones included (218, 221 and 234 are stored as 0Ah,
  // 0Dh and 1Ah, which a text stream would mangle).
  Palette saved;
  // 7 is odd, so each run of 256 steps meets every byte value once, and the 768 entries meet each
  // value three times.
  for (int k = 0; k < 768; ++k) saved[k] = static_cast<char>(k * 7);
  const Palette before = saved;
  ASSERT_EQ(save_palette((folder / "all.pal").c_str(), saved.data()), 0);
  EXPECT_EQ(saved, before);
  const std::string stored = read_file(folder / "all.pal");
  ASSERT_EQ(stored.size(), 768u);
  // The sum wraps at 256: at k = 30 the component is 210 and is stored as 258 - 256 = 2. Both
  // sides are compared as unsigned char, since plain char may be signed.
  for (int k = 0; k < 768; ++k)
    ASSERT_EQ(static_cast<unsigned char>(stored[k]), static_cast<unsigned char>(k * 7 + 48))
        << "byte " << k;
  Palette loaded;
  // A fill that differs from the saved palette, so a load that returned 0 without storing anything
  // would fail the comparison.
  loaded.fill(1);
  EXPECT_EQ(load_palette((folder / "all.pal").c_str(), loaded.data()), 0);
  EXPECT_EQ(loaded, before);
}

TEST(PaletteFile, AShortFileLeavesTheRestAsItWasLess48) {
  TempFolder folder;
  write_file(folder / "short.pal", std::string(700, 'A'));  // 41h: component 17
  Palette p;
  p.fill(50);
  EXPECT_EQ(load_palette((folder / "short.pal").c_str(), p.data()), 0);
  // 'A' is 65, and 65 - 48 = 17. The subtraction runs over the whole buffer, not just the bytes
  // read, so the last 68 entries go from 50 to 2.
  for (int k = 0; k < 700; ++k) ASSERT_EQ(p[k], 17) << "byte " << k;
  for (int k = 700; k < 768; ++k) ASSERT_EQ(p[k], 2) << "byte " << k;
}

TEST(PaletteFile, ALongerFileGivesItsFirst768Bytes) {
  TempFolder folder;
  // '1' is 49 and loads as 1. The trailing 'o' bytes would load as 63, so any of them landing in
  // the palette would show.
  write_file(folder / "long.pal", std::string(768, '1') + std::string(100, 'o'));
  Palette p{};
  EXPECT_EQ(load_palette((folder / "long.pal").c_str(), p.data()), 0);
  for (int k = 0; k < 768; ++k) ASSERT_EQ(p[k], 1) << "byte " << k;
}

TEST(PaletteFile, SavingReplacesWhatTheFileHeld) {
  TempFolder folder;
  // Longer than a palette on purpose: a save that wrote over the start without cutting the file
  // would leave 1232 old bytes behind.
  write_file(folder / "old.pal", std::string(2000, 'x'));
  Palette p{};
  ASSERT_EQ(save_palette((folder / "old.pal").c_str(), p.data()), 0);
  EXPECT_EQ(read_file(folder / "old.pal"), std::string(768, '0'));
}

// A save through a link writes the file the link points to, and the link stays.
TEST(PaletteFile, SavingThroughALinkWritesWhereItPoints) {
  TempFolder folder;
  write_file(folder / "real.pal", "older");
  // The link's target is relative, so it is resolved from the folder holding the link, not from
  // the current folder.
  std::filesystem::create_symlink("real.pal", folder / "link.pal");
  Palette p{};
  ASSERT_EQ(save_palette((folder / "link.pal").c_str(), p.data()), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pal"));
  EXPECT_EQ(read_file(folder / "real.pal"), std::string(768, '0'));
}

// ---- raw buffer files -------------------------------------------------------------------

TEST(BufferFile, EveryByteValueComesBackByteForByte) {
  TempFolder folder;
  unsigned char saved[256];
  // The 256 values include 0Ah, 0Dh and 1Ah, the bytes a text-mode stream could change or stop at.
  // Saving and loading are checked separately, so two errors that cancel out would still be seen.
  for (int i = 0; i < 256; ++i) saved[i] = static_cast<unsigned char>(i);
  ASSERT_EQ(save_file((folder / "all.bin").c_str(), saved, 256), 0);
  EXPECT_EQ(read_file(folder / "all.bin"), bytes_of(saved, 256)) << "no 0Ah grows to 0Dh 0Ah";
  unsigned char loaded[256] = {};
  EXPECT_EQ(load_file((folder / "all.bin").c_str(), loaded, 256), 0);
  EXPECT_EQ(bytes_of(loaded, 256), bytes_of(saved, 256)) << "no 0Dh dropped, no stop at 1Ah";
}

TEST(BufferFile, TheCountIsTheLow16BitsOfLungBuffer) {
  struct Case {
    long lung;
    // 65536 + 5 is 10005h, whose low 16 bits are 5. -65536 + 4 ends in 0004h in two's complement,
    // so it counts as 4, and 65536 itself counts as 0.
    std::size_t count;
  } cases[] = {{3, 3}, {0, 0}, {65536, 0}, {65536 + 5, 5}, {-65536 + 4, 4}, {65535, 65535}};
  TempFolder folder;
  // Covers the largest possible count, 65535. It is static to keep 64 KB off the stack.
  static unsigned char source[65536];
  for (std::size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<unsigned char>(i * 3);
  for (const Case& c : cases) {
    const std::string path = folder / "count.bin";
    // Old contents make the zero counts meaningful: the save must still empty the file, not leave
    // it alone.
    write_file(path, "previous contents");
    EXPECT_EQ(save_file(path.c_str(), source, c.lung), 0) << "LungBuffer " << c.lung;
    EXPECT_EQ(read_file(path), bytes_of(source, c.count)) << "LungBuffer " << c.lung;

    write_file(path, std::string(8, 'z'));
    // Eight bytes are enough even for a count of 65535, because the file holds just eight and the
    // load ends with it.
    unsigned char target[8];
    std::memset(target, '-', sizeof target);
    EXPECT_EQ(load_file(path.c_str(), target, c.lung), 0) << "LungBuffer " << c.lung;
    // A count of 3 gives "zzz-----", while 65535 gives eight z's. The dashes show that bytes past
    // the count are not touched.
    const std::size_t filled = std::min<std::size_t>(c.count, 8);
    EXPECT_EQ(bytes_of(target, 8), std::string(filled, 'z') + std::string(8 - filled, '-'))
        << "LungBuffer " << c.lung;
  }
}

TEST(BufferFile, ALongerLungBufferThanTheFileFillsOnlyTheStart) {
  TempFolder folder;
  write_file(folder / "four.bin", "\x01\x02\x03\x04");
  unsigned char buffer[10];
  // EEh marks the bytes the load must not reach. A short file is no error: the result is still 0,
  // and unlike a palette the rest of the buffer is left unchanged.
  std::memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(load_file((folder / "four.bin").c_str(), buffer, 10), 0);
  EXPECT_EQ(bytes_of(buffer, 10), std::string("\x01\x02\x03\x04") + std::string(6, '\xEE'));
}

TEST(BufferFile, ACountOfZeroCreatesAnEmptyFile) {
  TempFolder folder;
  // The save takes no bytes from b, which is there to give it a valid address.
  unsigned char b = 1;
  ASSERT_EQ(save_file((folder / "new.bin").c_str(), &b, 0), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "new.bin"));
  EXPECT_EQ(std::filesystem::file_size(folder / "new.bin"), 0u);
}

// ---- failures ---------------------------------------------------------------------------

// A name that cannot be read, as a missing file or a folder (which opens on Linux, but whose
// first read fails), gives 1 and one line naming it and the reason.
TEST(FileFailure, LoadingWhatCannotBeReadSaysWhichAndWhyAndLeavesTheBufferAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder.pal");
  const struct Target {
    std::string path;
    int error;
  } targets[] = {{folder / "missing.pal", ENOENT}, {folder / "a-folder.pal", EISDIR}};
  // The lambdas bring both loaders to one signature so that each runs against each target. The
  // load of no bytes must fail too, even for the folder, whose error appears on reading and not on
  // opening.
  struct Load {
    const char* name;
    int (*load)(const char*, unsigned char*);
  } loads[] = {
      {"load_palette",
       [](const char* f, unsigned char* b) { return load_palette(f, reinterpret_cast<char*>(b)); }},
      {"load_file", [](const char* f, unsigned char* b) { return load_file(f, b, 768); }},
      {"load_file of no bytes", [](const char* f, unsigned char* b) { return load_file(f, b, 0); }},
  };
  for (const Target& t : targets) {
    for (const Load& c : loads) {
      unsigned char buffer[768];
      std::memset(buffer, 0x5A, sizeof buffer);
      // The capture spans just the call under test and ends before the checks, so their own
      // failure messages do not get into err.
      CaptureStderr();
      const int result = c.load(t.path.c_str(), buffer);
      const std::string err = GetCapturedStderr();
      const std::string what = std::string(c.name) + " of " + t.path;
      EXPECT_EQ(result, 1) << what;
      EXPECT_EQ(bytes_of(buffer, 768), std::string(768, '\x5A')) << what;
      EXPECT_EQ(lines_in(err), 1) << what << ": " << err;
      EXPECT_EQ(err.back(), '\n') << what;
      EXPECT_NE(err.find(t.path), std::string::npos) << what << ": " << err;
      EXPECT_NE(err.find(std::strerror(t.error)), std::string::npos) << what << ": " << err;
    }
  }
}

TEST(FileFailure, SavingIntoAMissingFolderGivesTheExactMessage) {
  TempFolder folder;
  // The file's parent folder is missing, so the open itself fails. Saving must not create that
  // folder, which the last check confirms.
  const std::string path = folder / "no-such-folder/out.pal";
  Palette p;
  for (int k = 0; k < 768; ++k) p[k] = static_cast<char>(k);
  const Palette before = p;
  struct Case {
    const char* name;
    int (*save)(const char*, char*);
  } cases[] = {
      {"save_palette", [](const char* f, char* b) { return save_palette(f, b); }},
      {"save_file", [](const char* f,
                       char* b) { return save_file(f, reinterpret_cast<unsigned char*>(b), 768); }},
  };
  for (const Case& c : cases) {
    CaptureStderr();
    const int result = c.save(path.c_str(), p.data());
    // The whole text is compared: unlike a failed load, this message gives neither the path nor
    // the reason.
    EXPECT_EQ(GetCapturedStderr(), "Cannot open output file.\n") << c.name;
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_EQ(p, before) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(FileFailure, AFullDiskIsReportedInOneLineAndGivesOne) {
  // On Linux this device can be opened for writing, but writes to it fail with ENOSPC, so the
  // error arises after a successful open.
  ASSERT_TRUE(std::filesystem::exists("/dev/full"));
  Palette p;
  for (int k = 0; k < 768; ++k) p[k] = static_cast<char>(k);
  const Palette before = p;
  // Large enough to pass the stream's buffer, so the error can arise during the write itself. The
  // 768-byte saves can sit in the buffer and fail when it is flushed, which must be noticed as
  // well.
  static unsigned char big[65535];
  struct Case {
    const char* name;
    int (*save)(char*);
  } cases[] = {
      {"save_palette", [](char* b) { return save_palette("/dev/full", b); }},
      {"save_file, buffered",
       [](char* b) { return save_file("/dev/full", reinterpret_cast<unsigned char*>(b), 768); }},
      {"save_file, past the stream's buffer",
       [](char*) { return save_file("/dev/full", big, 65535); }},
  };
  for (const Case& c : cases) {
    CaptureStderr();
    const int result = c.save(p.data());
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(result, 1) << c.name;
    EXPECT_EQ(lines_in(err), 1) << c.name << ": " << err;
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(std::strerror(ENOSPC)), std::string::npos) << c.name << ": " << err;
    EXPECT_EQ(p, before) << c.name;
  }
}

// In a child process: a palette and a buffer saved over old.pal and old.bin with writes
// past 400 bytes failing with EFBIG, as `ulimit -f` makes them (the death test's record of
// standard error is held to it too); 0 when both saves gave 1.
[[noreturn]] void save_both_past_a_limit(const TempFolder& folder) {
  // By default SIGXFSZ would kill the process at the first write past the limit. When it is
  // ignored, the write fails with EFBIG and the save can report it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Less than both the 768-byte palette and the 1000-byte buffer, so each save runs into the limit
  // part of the way through.
  const rlimit limit{400, 400};
  setrlimit(RLIMIT_FSIZE, &limit);
  Palette p{};
  static unsigned char buffer[1000];
  const int palette = save_palette((folder / "old.pal").c_str(), p.data());
  const int file = save_file((folder / "old.bin").c_str(), buffer, sizeof buffer);
  // Exits without unwinding, so the child does not run the destructor of the parent's TempFolder
  // and the files stay for the parent to check. Status 2 means that a save gave something other
  // than 1.
  std::exit(palette == 1 && file == 1 ? 0 : 2);
}

// In a child process, as a user other than root: both saves over kept.pal; 0 when both
// gave 1.
[[noreturn]] void save_both_as_another_user(const TempFolder& folder) {
  // The group is changed first, because after setuid the process would no longer have the right to
  // change it. Status 3 sets a failed change of user apart from a wrong save result. A test not
  // run as root keeps its own user.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(3);
  Palette p{};
  unsigned char b[4] = {1, 2, 3, 4};
  const int palette = save_palette((folder / "kept.pal").c_str(), p.data());
  const int file = save_file((folder / "kept.pal").c_str(), b, 4);
  std::exit(palette == 1 && file == 1 ? 0 : 2);
}

// A save that fails half-way (a file size limit, as a full disk would) reports it in one
// line and leaves the file it was to replace as it was, with nothing beside it.
TEST(FileFailure, ASaveThatFailsHalfWayLeavesTheOldFileAsItWas) {
  TempFolder folder;
  write_file(folder / "old.pal", "an older palette");
  write_file(folder / "old.bin", "an older buffer");
  // The limit and the ignored signal belong to the child process, so they do not affect later
  // tests. The anchored pattern allows exactly these two lines, the palette's first.
  EXPECT_EXIT(save_both_past_a_limit(folder), ::testing::ExitedWithCode(0),
              "^Cannot write output file [^\n]*/old.pal: File too large\n"
              "Cannot write output file [^\n]*/old.bin: File too large\n$");
  EXPECT_EQ(read_file(folder / "old.pal"), "an older palette");
  EXPECT_EQ(read_file(folder / "old.bin"), "an older buffer");
  EXPECT_EQ(files_in(folder), (std::vector<std::string>{"old.bin", "old.pal"}));
}

// A file that cannot be written fails before anything is written, with the toolkit's own
// message. Run as a user who may not write it: root writes any file.
TEST(FileFailure, AReadOnlyFileGivesTheExactMessageAndStaysAsItWas) {
  TempFolder folder;
  // mkdtemp makes the folder accessible to its owner alone. Without this the other user could not
  // even enter it, and the saves would fail because of the folder rather than the read-only file.
  // It also lets that user create files here, so the final listing would reveal one left behind.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
  write_file(folder / "kept.pal", "a palette kept");
  std::filesystem::permissions(folder / "kept.pal", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  // Both saves must fail on opening, hence the same short message twice, not the "Cannot write
  // output file" line of a save that breaks off later.
  EXPECT_EXIT(save_both_as_another_user(folder), ::testing::ExitedWithCode(0),
              "^Cannot open output file.\nCannot open output file.\n$");
  EXPECT_EQ(read_file(folder / "kept.pal"), "a palette kept");
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"kept.pal"});
}

TEST(FileFailure, NothingIsWrittenToStandardErrorOnSuccess) {
  TempFolder folder;
  Palette p{};
  unsigned char b[4] = {1, 2, 3, 4};
  // One capture spans all four calls, so a stray line from any of them fails the test. Each load
  // reads the file saved just before it.
  CaptureStderr();
  EXPECT_EQ(save_palette((folder / "ok.pal").c_str(), p.data()), 0);
  EXPECT_EQ(load_palette((folder / "ok.pal").c_str(), p.data()), 0);
  EXPECT_EQ(save_file((folder / "ok.bin").c_str(), b, 4), 0);
  EXPECT_EQ(load_file((folder / "ok.bin").c_str(), b, 4), 0);
  EXPECT_EQ(GetCapturedStderr(), "");
}

}  // namespace
