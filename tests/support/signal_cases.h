// The signals that end a run as closing its window does, as a table of test cases.
#pragma once

#include <csignal>
#include <ostream>

namespace mode13_test {

struct SignalCase {
  const char* name;
  int signal;
};

inline void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

inline constexpr SignalCase kEndingSignals[] = {
    {"Interrupt", SIGINT},
    {"Terminate", SIGTERM},
    {"HangUp", SIGHUP},
};

}  // namespace mode13_test
