#include "desktop_input.h"

namespace mode13_test {

bool DesktopInput::move_pointer(WindowId window, int x, int y) const {
  return xdotool(
      {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

bool DesktopInput::move_pointer_on_screen(int x, int y) const {
  return xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool DesktopInput::click(int button) const {
  return xdotool({"click", std::to_string(button)});
}

bool DesktopInput::strike(const std::string& key) const {
  return xdotool({"key", key});
}

bool DesktopInput::xdotool(const std::vector<std::string>& arguments) const {
  const std::string program = find_on_path("xdotool");
  if (program.empty()) return false;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const auto status = run_to_end(argv, {"DISPLAY=" + display_}, std::chrono::milliseconds(5000));
  return status && *status == 0;
}

}  // namespace mode13_test
