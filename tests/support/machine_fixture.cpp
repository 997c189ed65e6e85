/*
 * Boots a machine on a scripted headless host and reads its 320 by 200 frame buffer back as single
 * pixels, counts or text. The pixel helpers look at the current machine's video memory, so a
 * machine must have been booted first.
 */
#include "support/machine_fixture.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "pc/hardware/memory.h"

namespace mode13_test {

pc::HeadlessHost& boot_headless(const std::string& script) {
  pc::InputScript parsed;
  std::string error;
  if (!pc::parse_input_script(script, "test script", parsed, error)) {
    // Records the failure without leaving the function, so the caller still gets a booted host.
    ADD_FAILURE() << error;
  }
  auto host = std::make_unique<pc::HeadlessHost>(std::move(parsed));
  // Taken before the move, since host is empty afterwards.
  pc::HeadlessHost& ref = *host;
  pc::boot(std::move(host));
  return ref;
}

int pixel(int x, int y) {
  return pc::vga_window()[y * 320 + x];
}

int count_pixels(int color) {
  int n = 0;
  for (int i = 0; i < 64000; ++i) n += pc::vga_window()[i] == color;
  return n;
}

std::string screen_text(int x0, int y0, int x1, int y1, const std::string& legend) {
  std::map<int, char> symbol;
  std::istringstream in(legend);
  std::string entry;
  while (in >> entry) {
    const std::size_t eq = entry.find('=');
    // For "30=o", index 30 maps to 'o'; a repeated index keeps its last symbol.
    symbol[std::stoi(entry.substr(0, eq))] = entry.at(eq + 1);
  }
  std::string text;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto it = symbol.find(pixel(x, y));
      text += it == symbol.end() ? '?' : it->second;
    }
    text += '\n';
  }
  return text;
}

void run_with_driver_in(const TempFolder& folder, const std::function<void()>& program) {
  std::error_code ec;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI",
                             std::filesystem::copy_options::overwrite_existing, ec);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  program();
  std::filesystem::current_path(here);
}

}  // namespace mode13_test
