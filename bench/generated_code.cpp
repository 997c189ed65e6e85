#include "generated_code.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "lowlevel.h"

namespace mode13_bench {

namespace {

// Mnemonics that read a memory first operand without writing it.
bool reads_only(const std::string& mnemonic) {
  return mnemonic == "cmp" || mnemonic == "test" || mnemonic == "bt" ||
         mnemonic.rfind("ucomi", 0) == 0 || mnemonic.rfind("comi", 0) == 0 ||
         mnemonic.rfind("prefetch", 0) == 0 || mnemonic == "nop";
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// "  1234:\tmov    BYTE PTR [rax+rdx*1],dil": the mnemonic and its operands, or false for
// a line that is no instruction.
bool parse_instruction(std::string_view line, std::string& mnemonic, std::string& operands) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const std::size_t address = i;
  while (i < line.size() && is_hex(line[i])) ++i;
  if (i == address || i >= line.size() || line[i] != ':') return false;
  ++i;
  const std::size_t gap = i;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const std::size_t start = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  if (i == gap || i == start) return false;
  mnemonic = std::string(line.substr(start, i - start));
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  operands = std::string(line.substr(i));
  return true;
}

// "0000000000001234 <symbol>:"
bool starts_function(std::string_view line, const std::string& symbol) {
  const std::string label = " <" + symbol + ">:";
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos || at == 0) return false;
  for (std::size_t i = 0; i < at; ++i)
    if (!is_hex(line[i])) return false;
  return true;
}

}  // namespace

FunctionCode read_function_code(const std::string& path, const std::string& symbol) {
  FunctionCode code;
  const std::string command = "objdump -d --no-show-raw-insn -M intel --disassemble=" + symbol +
                              " '" + path + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return code;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (starts_function(text, symbol)) code.found = true;
    std::string mnemonic, operands;
    if (!code.found || !parse_instruction(text, mnemonic, operands)) continue;
    code.instructions.push_back(mnemonic + (operands.empty() ? "" : " " + operands));
    const std::string first = operands.substr(0, operands.find(','));
    const bool memory_destination = first.find('[') != std::string::npos;
    const bool leaves = mnemonic == "call" ||
                        (mnemonic == "jmp" && operands.find("<" + symbol) == std::string::npos);
    if (leaves) ++code.calls;
    if (mnemonic == "call" || mnemonic == "push" ||
        (memory_destination && mnemonic != "lea" && !reads_only(mnemonic)))
      ++code.stores;
  }
  pclose(pipe);
  return code;
}

FunctionCode m_putpixel_code() {
  // Its address taken, the function keeps a copy of its own in this program even where the
  // linker's optimiser inlines every call of it.
  static void (*volatile const kept)(int, int, unsigned char) = m_putpixel;
  (void)kept;
  // objdump runs in a child, where /proc/self is another process: name the file itself.
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  return read_function_code(self, "_Z10m_putpixeliih");
}

}  // namespace mode13_bench
