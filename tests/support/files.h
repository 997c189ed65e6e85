// Files for tests and benchmarks: a temporary folder of their own, and whole files written
// and read back.
#pragma once

#include <string>
#include <vector>

namespace mode13_test {

// A new empty folder under the system's temporary folder, removed when this goes. Throws
// when the folder cannot be made.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `bytes` to the file at `path`.
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// The names of the entries a folder holds, sorted.
std::vector<std::string> files_in(const TempFolder& folder);

}  // namespace mode13_test
