// A file written whole or not at all: every regular file the system writes (the toolkit's
// palette and buffer files, screenshots, recordings) goes through here.
//
// The new contents go to a temporary file beside the target, NAME.XXXXXX, which takes the
// old file's permissions (a new file gets the usual 0666 less the umask). Only when it is
// complete and on the disk is it renamed over the target, so a write that fails half-way (a
// full disk, a file size limit) leaves the old file as it was and no temporary behind. A
// target that is a symbolic link, a device or a FIFO is written in place, as a plain stream
// would write it: a link keeps pointing where it did, /dev/stdout stays the terminal.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // a file neither finished nor abandoned is abandoned
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Prepares to write `path`. Fails, writing nothing, when the target cannot be written at
  // all (a read-only file, a missing or read-only folder, a folder in its place): false,
  // with the reason in `reason`.
  bool open(const std::string& path, std::string& reason);

  // Prepares a new file beside `path`, whatever stands there, to be finished with
  // finish_as_new.
  bool open_new(const std::string& path, std::string& reason);

  // Appends `size` bytes; false once a write has failed (the first failure is kept).
  bool write(const void* bytes, std::size_t size);

  // Why a write failed; empty while none has.
  std::string write_failure() const;

  // Completes the file: on the disk, then renamed over the target. False with the reason
  // when anything failed, the target then as it was and the temporary removed.
  bool finish(std::string& reason);

  // Completes the file under `name` (in the target's folder) only if nothing stands there,
  // a link included, which is never followed. When the name is taken, returns false with
  // `taken` set and keeps the file, to be finished under another name.
  bool finish_as_new(const std::string& name, bool& taken, std::string& reason);

  // Gives up: the temporary removed, the target as it was.
  void abandon();

 private:
  bool flush_and_close(std::string& reason);

  std::string target_;
  std::string temporary_;  // empty when the target is written in place
  int fd_ = -1;
  int error_ = 0;  // errno of the first write that failed
};

// Writes `size` bytes as the whole of the file at `path`, through a ReplacementFile.
// False with the reason when the file cannot be written; `opened` then tells whether it
// failed before anything was written.
bool replace_file(const std::string& path, const void* bytes, std::size_t size, std::string& reason,
                  bool& opened);

}  // namespace pc
