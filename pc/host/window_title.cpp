#include "pc/host/window_title.h"

#include <cerrno>  // program_invocation_short_name

namespace pc {

std::string window_title(std::string_view program) {
  return "mode13 \u2014 " + std::string(program);
}

std::string program_name() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "mode13";
#endif
}

}  // namespace pc
