#include "generated_code.h"

#include <cstdio>
#include <filesystem>
#include <regex>

#include "lowlevel.h"

namespace mode13_bench {

namespace {

// Mnemonics that read a memory first operand without writing it.
bool reads_only(const std::string& mnemonic) {
  return mnemonic == "cmp" || mnemonic == "test" || mnemonic == "bt" ||
         mnemonic.rfind("ucomi", 0) == 0 || mnemonic.rfind("comi", 0) == 0 ||
         mnemonic.rfind("prefetch", 0) == 0 || mnemonic == "nop";
}

}  // namespace

FunctionCode read_function_code(const std::string& path, const std::string& symbol) {
  FunctionCode code;
  const std::string command = "objdump -d --no-show-raw-insn -M intel --disassemble=" + symbol +
                              " '" + path + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return code;
  // "  1234:\tmov    BYTE PTR [rax+rdx*1],dil"
  const std::regex instruction(R"(^\s*[0-9a-f]+:\s+(\S+)\s*(.*)$)");
  const std::regex start("^[0-9a-f]+ <" + symbol + ">:");
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (std::regex_search(text, start)) code.found = true;
    std::smatch m;
    if (!code.found || !std::regex_match(text, m, instruction)) continue;
    const std::string mnemonic = m[1], operands = m[2];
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
