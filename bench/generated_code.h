// What the compiler made of a function, read back from a built binary with objdump.
#pragma once

#include <string>
#include <vector>

namespace mode13_bench {

struct FunctionCode {
  bool found = false;
  std::vector<std::string> instructions;  // in Intel syntax, without addresses
  int stores = 0;  // instructions that write memory: a memory destination, push, call
  int calls = 0;   // calls, and jumps out of the function
};

// The code of `symbol` (its mangled name) in the binary at `path`.
FunctionCode read_function_code(const std::string& path, const std::string& symbol);

// m_putpixel(int, int, unsigned char) as the linker took it into this very program.
FunctionCode m_putpixel_code();

}  // namespace mode13_bench
