// Files written whole or not at all: what stands under the name before and after, the
// permissions a replacement keeps, what is written in place, and names taken only where
// nothing stands.
#include "pc/files/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

using mode13_test::files_in;
using mode13_test::read_file;
using mode13_test::TempFolder;
using mode13_test::write_file;

// Writes files through pc::ReplacementFile, and through replace_file, which does the whole job in
// one call, then checks contents, folder listings and permissions on the real file system. The
// order is open, write, finish: the bytes go to a second file beside the target, which takes over
// the name at finish and is removed if the object goes first. With open_new the name is settled
// only by finish_as_new, which can be tried again with another name. permissions_of masks off the
// file type bits and gives 0 if stat fails, as the structure starts zeroed.
mode_t permissions_of(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(ReplacementFile, TheTargetKeepsWhatItHeldUntilTheNewFileIsFinished) {
  TempFolder folder;
  const std::string path = folder / "out.bin";
  write_file(path, "old");
  pc::ReplacementFile file;
  std::string reason;
  ASSERT_TRUE(file.open(path, reason)) << reason;
  ASSERT_TRUE(file.write("new contents", 12));
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(files_in(folder).size(), 2u) << "the new file is written beside it";
  ASSERT_TRUE(file.finish(reason)) << reason;
  EXPECT_EQ(read_file(path), "new contents");
  // Only one name is left, so the second file has become the target and was not copied and left
  // behind.
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"out.bin"});
}

TEST(ReplacementFile, AnAbandonedFileLeavesNothingBehind) {
  TempFolder folder;
  const std::string path = folder / "out.bin";
  write_file(path, "old");
  {
    // The inner block makes the destructor run before the checks below.
    pc::ReplacementFile file;
    std::string reason;
    ASSERT_TRUE(file.open(path, reason)) << reason;
    file.write("half", 4);
  }  // neither finished nor abandoned: abandoned
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"out.bin"});
}

TEST(ReplacementFile, AReplacementKeepsTheOldFilesPermissionsAndANewFileTakesTheUmask) {
  TempFolder folder;
  write_file(folder / "private.bin", "old");
  chmod((folder / "private.bin").c_str(), 0600);
  // The umask belongs to the whole process, so it is put back below. The calls in between use
  // EXPECT, since a failing ASSERT would return from the test and leave 0027 in force for later
  // ones.
  const mode_t umask_now = umask(0027);
  std::string reason;
  bool opened = false;
  EXPECT_TRUE(pc::replace_file(folder / "private.bin", "x", 1, reason, opened)) << reason;
  EXPECT_TRUE(pc::replace_file(folder / "new.bin", "x", 1, reason, opened)) << reason;
  umask(umask_now);
  // 0600 differs from the 0640 a new file gets under this umask, so it must have been carried over
  // from the old file.
  EXPECT_EQ(permissions_of(folder / "private.bin"), 0600u);
  EXPECT_EQ(permissions_of(folder / "new.bin"), 0640u) << "0666 less the umask 027";
}

// A link, a device: written as they stand, the link still a link.
TEST(ReplacementFile, LinksAndDevicesAreWrittenInPlace) {
  TempFolder folder;
  write_file(folder / "real.bin", "old");
  std::filesystem::create_symlink("real.bin", folder / "link.bin");
  std::string reason;
  bool opened = false;
  ASSERT_TRUE(pc::replace_file(folder / "link.bin", "new", 3, reason, opened)) << reason;
  // Moving a new file over the name would have put a plain file where the link stood.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.bin"));
  EXPECT_EQ(read_file(folder / "real.bin"), "new");
  EXPECT_TRUE(pc::replace_file("/dev/null", "new", 3, reason, opened)) << reason;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // Linux's /dev/full can be opened but refuses every write for lack of space, so this failure
  // comes after opening, and opened is true.
  EXPECT_FALSE(pc::replace_file("/dev/full", "new", 3, reason, opened));
  EXPECT_TRUE(opened);
  EXPECT_EQ(reason, "No space left on device");
}

// Where nothing can be written, nothing is: the reason, and no file made.
TEST(ReplacementFile, ATargetThatCannotBeWrittenFailsBeforeAnythingIsWritten) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {folder / "no-such-folder/out.bin", "No such file or directory"},
      {folder / "a-folder", "Is a directory"},
  };
  for (const auto& c : cases) {
    std::string reason;
    // Starts as true so that the false expected below must have been set by the call.
    bool opened = true;
    EXPECT_FALSE(pc::replace_file(c.path, "x", 1, reason, opened)) << c.path;
    EXPECT_FALSE(opened) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"a-folder"});
}

// A new name is taken only where nothing stands, a link included, which is never followed.
TEST(ReplacementFile, ANewNameIsTakenOnlyWhereNothingStands) {
  TempFolder folder;
  write_file(folder / "target.txt", "not to be touched");
  std::filesystem::create_symlink("target.txt", folder / "shot-1");
  // This link points at nothing, so a check that follows links would report the name as free.
  std::filesystem::create_symlink("nowhere", folder / "shot-2");
  write_file(folder / "shot-3", "taken");
  pc::ReplacementFile file;
  std::string reason;
  ASSERT_TRUE(file.open_new(folder / "shot-1", reason)) << reason;
  ASSERT_TRUE(file.write("picture", 7));
  int taken_count = 0;
  // A taken name leaves the written file intact for the next try: shot-1 to shot-3 are refused and
  // shot-4 succeeds, which makes three. Any other failure leaves taken false, and the ASSERT then
  // ends a loop that has no limit of its own.
  for (int n = 1;; ++n) {
    bool taken = false;
    // The names are given without a folder, and the file still lands beside the path passed to
    // open_new.
    if (file.finish_as_new("shot-" + std::to_string(n), taken, reason)) break;
    ASSERT_TRUE(taken) << reason;
    ++taken_count;
  }
  EXPECT_EQ(taken_count, 3);
  EXPECT_EQ(read_file(folder / "shot-4"), "picture");
  EXPECT_EQ(read_file(folder / "target.txt"), "not to be touched");
  // Writing through the dangling shot-2 would have created this file.
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
  EXPECT_EQ(read_file(folder / "shot-3"), "taken");
  EXPECT_EQ(files_in(folder),
            (std::vector<std::string>{"shot-1", "shot-2", "shot-3", "shot-4", "target.txt"}));
}

}  // namespace
