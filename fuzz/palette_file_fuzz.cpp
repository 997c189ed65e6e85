// load_palette and save_palette on a file of any contents and length: the buffer is
// exactly 768 bytes (so a byte past it is a finding); a load takes as many of the file's
// first bytes as it has, and then takes 48 from all 768; a save writes the 768 bytes plus
// 48 and leaves the caller's buffer as it was.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "file_contents.h"
#include "fuzz_support.h"
#include "graph.h"

namespace {

constexpr std::size_t kPaletteBytes = 768;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mode13_fuzz::Input in(data, size);
  const std::string contents = mode13_fuzz::file_contents(in);
  const std::string path = mode13_fuzz::work_folder() + "/palette.pal";
  mode13_fuzz::write_file(path, contents);

  std::unique_ptr<char[]> palette(new char[kPaletteBytes]);
  for (std::size_t k = 0; k < kPaletteBytes; ++k) palette[k] = static_cast<char>(k * 5 + 1);
  MODE13_FUZZ_CHECK(load_palette(path.c_str(), palette.get()) == 0);
  for (std::size_t k = 0; k < kPaletteBytes; ++k) {
    const unsigned char stored = k < contents.size() ? static_cast<unsigned char>(contents[k])
                                                     : static_cast<unsigned char>(k * 5 + 1);
    MODE13_FUZZ_CHECK(static_cast<unsigned char>(palette[k]) ==
                      static_cast<unsigned char>(stored - 48));
  }

  const std::string saved = mode13_fuzz::work_folder() + "/saved.pal";
  std::unique_ptr<char[]> before(new char[kPaletteBytes]);
  std::memcpy(before.get(), palette.get(), kPaletteBytes);
  MODE13_FUZZ_CHECK(save_palette(saved.c_str(), palette.get()) == 0);
  MODE13_FUZZ_CHECK(std::memcmp(before.get(), palette.get(), kPaletteBytes) == 0);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(saved.c_str(), "rb"),
                                                       std::fclose);
  MODE13_FUZZ_CHECK(file != nullptr);
  unsigned char back[kPaletteBytes + 1];
  MODE13_FUZZ_CHECK(std::fread(back, 1, sizeof back, file.get()) == kPaletteBytes);
  for (std::size_t k = 0; k < kPaletteBytes; ++k)
    MODE13_FUZZ_CHECK(back[k] == static_cast<unsigned char>(palette[k] + 48));
  return 0;
}
