// The environment a test or a benchmark hands to a program it starts: its own, less the
// machine's MODE13_ settings, with `additions` put in. An addition replaces an entry of the
// same name, since the child's getenv would find the first of two.
#pragma once

#include <unistd.h>  // environ

#include <string>
#include <vector>

namespace mode13_test {

inline std::vector<std::string> child_environment(const std::vector<std::string>& additions) {
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = entry.rfind("MODE13_", 0) == 0;
    for (const std::string& addition : additions)
      replaced = replaced || name_of(addition) == name_of(entry);
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), additions.begin(), additions.end());
  return env;
}

// Pointers to `env`'s entries, ending in null, as posix_spawn and exec take them.
inline std::vector<char*> pointers_to(std::vector<std::string>& env) {
  std::vector<char*> pointers;
  for (std::string& e : env) pointers.push_back(e.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace mode13_test
