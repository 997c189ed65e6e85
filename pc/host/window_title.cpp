/*
 * Joins the title's parts with dashes, dropping an empty speed together with its dash; only glibc
 * supplies the program's real name.
 */
#include "pc/host/window_title.h"

#include <cerrno>  // program_invocation_short_name

namespace pc {

std::string window_title(std::string_view program, std::string_view speed) {
  std::string title = "mode13 \u2014 " + std::string(program);
  if (!speed.empty()) title += " \u2014 " + std::string(speed);
  return title;
}

std::string program_name() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "mode13";
#endif
}

}  // namespace pc
