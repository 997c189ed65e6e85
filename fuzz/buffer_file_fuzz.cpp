// load_file and save_file on a file of any contents and length, with any LungBuffer: the
// count is its low 16 bits, the buffer is exactly that long (so a byte past it is a
// finding), a load fills the start of it byte for byte with what the file has and leaves
// the rest, and a save writes exactly the count's bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "file_contents.h"
#include "fuzz_support.h"
#include "graph.h"

namespace {

std::string read_back(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  MODE13_FUZZ_CHECK(file != nullptr);
  std::string bytes;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, n);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mode13_fuzz::Input in(data, size);
  // A long of either width's range: most callers pass small values, some pass anything.
  const std::uint8_t form = in.byte();
  long LungBuffer = static_cast<long>(static_cast<std::int32_t>(in.dword()));
  if (form & 1)
    LungBuffer = static_cast<long>(static_cast<std::uint64_t>(LungBuffer) << 32 | in.dword());
  const std::size_t count = static_cast<std::uint16_t>(static_cast<unsigned long>(LungBuffer));
  const std::string contents = mode13_fuzz::file_contents(in);

  const std::string path = mode13_fuzz::work_folder() + "/buffer.bin";
  mode13_fuzz::write_file(path, contents);
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[count]);
  for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<unsigned char>(i * 7 + 3);

  MODE13_FUZZ_CHECK(load_file(path.c_str(), buffer.get(), LungBuffer) == 0);
  const std::size_t filled = std::min(count, contents.size());
  MODE13_FUZZ_CHECK(std::memcmp(buffer.get(), contents.data(), filled) == 0);
  for (std::size_t i = filled; i < count; ++i)
    MODE13_FUZZ_CHECK(buffer[i] == static_cast<unsigned char>(i * 7 + 3));

  const std::string saved = mode13_fuzz::work_folder() + "/saved.bin";
  MODE13_FUZZ_CHECK(save_file(saved.c_str(), buffer.get(), LungBuffer) == 0);
  const std::string back = read_back(saved);
  MODE13_FUZZ_CHECK(back.size() == count && std::memcmp(back.data(), buffer.get(), count) == 0);
  return 0;
}
