// The lines of a file read as a stream, each at most a given length, so that no file (a
// huge one, /dev/zero) takes more memory than one line of it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace pc {

class LineStream {
 public:
  enum class Result { line, end, too_long, failed };

  // Reads `file` (not taken over) from where it stands; a line may hold `longest` bytes.
  LineStream(std::FILE* file, std::size_t longest) : file_(file), longest_(longest) {
    line_.reserve(longest + 1);
  }

  // The next line, without its line end (LF or CR LF), valid until the next call. A line
  // longer than `longest` is not read further; a read that fails leaves its errno in
  // error().
  Result next(std::string_view& line);
  int error() const { return error_; }

 private:
  std::FILE* file_;
  std::size_t longest_;
  std::string line_;
  int error_ = 0;
};

}  // namespace pc
