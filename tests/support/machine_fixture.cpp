#include "support/machine_fixture.h"
#include "support/child_environment.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "pc/hardware/memory.h"

namespace mode13_test {

pc::HeadlessHost& boot_headless(const std::string& script) {
  pc::InputScript parsed;
  std::string error;
  if (!pc::parse_input_script(script, "test script", parsed, error)) {
    ADD_FAILURE() << error;
  }
  auto host = std::make_unique<pc::HeadlessHost>(std::move(parsed));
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

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mode13-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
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

RunResult run_program(const std::string& path, const std::vector<std::string>& environment,
                      const std::string& folder) {
  TempFolder capture;
  const std::string out_path = capture / "out", err_path = capture / "err";
  std::vector<std::string> env = mode13_test::child_environment(environment);
  std::vector<char*> envp = mode13_test::pointers_to(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
    ADD_FAILURE() << "cannot start " << path;
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

}  // namespace mode13_test
