// What the fuzz targets share: a folder of their own for the files they write, a fresh
// headless machine, and a check that stops the run when a result is not what it must be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace mode13_fuzz {

// Ends the run as a finding: libFuzzer saves the input that led here.
#define MODE13_FUZZ_CHECK(condition)                                                     \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// A folder made once per process under the system's temporary folder, removed at exit.
const std::string& work_folder();

// Writes `bytes` to `path`, replacing the file.
void write_file(const std::string& path, std::string_view bytes);

// A fresh machine on the headless host with no input script.
void boot_headless();

// Takes values off the front of the fuzzer's input; past its end every value is 0.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t remaining() const { return size_; }
  std::uint8_t byte() { return size_ ? (--size_, *data_++) : 0; }
  std::uint16_t word() {
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
  }
  std::uint32_t dword() {
    const std::uint32_t low = word();
    return low | std::uint32_t{word()} << 16;
  }
  // A 16-bit signed coordinate, the range a program's `int` holds.
  int coordinate() { return static_cast<std::int16_t>(word()); }
  // Up to `longest` bytes as a string, stopping after a zero byte.
  std::string text(std::size_t longest) {
    std::string s;
    while (size_ && s.size() < longest) {
      const char c = static_cast<char>(byte());
      if (c == '\0') break;
      s += c;
    }
    return s;
  }
  // The rest of the input.
  std::string_view rest() {
    std::string_view all(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return all;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace mode13_fuzz
