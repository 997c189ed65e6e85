// A file's contents made from the fuzzer's input: its length from a field of the input,
// up to twice the largest byte count, and its bytes the rest of the input over and over.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace mode13_fuzz {

inline std::string file_contents(Input& in) {
  constexpr std::uint32_t kLongest = 2 * 65536 + 16;
  const std::uint32_t length = in.dword() % (kLongest + 1);
  const std::string_view pattern = in.rest();
  std::string bytes(length, '\0');
  if (!pattern.empty())
    for (std::uint32_t i = 0; i < length; ++i) bytes[i] = pattern[i % pattern.size()];
  return bytes;
}

}  // namespace mode13_fuzz
