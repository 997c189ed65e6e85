/*
 * Gives the fuzz targets scratch files and a booted machine, aborting the run when the folder or a
 * file cannot be made.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "pc/host/headless/headless_host.h"
#include "pc/machine.h"

namespace mode13_fuzz {

namespace {

struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mode13-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder's name.
    if (!mkdtemp(pattern.data())) {
      std::perror("mode13 fuzz: cannot make a temporary folder");
      std::abort();
    }
    path = pattern;
  }
  ~Folder() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

const std::string& work_folder() {
  static const Folder folder;
  return folder.path;
}

void write_file(const std::string& path, std::string_view bytes) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  MODE13_FUZZ_CHECK(file != nullptr);
  // Empty bytes pass too: 0 written equals 0 asked, leaving an empty file.
  MODE13_FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size());
}

void boot_headless() {
  pc::boot(std::make_unique<pc::HeadlessHost>());
}

}  // namespace mode13_fuzz
