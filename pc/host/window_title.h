// The title of a window or a page: what shows the machine, and the program it runs.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// "mode13 — repelled-line".
std::string window_title(std::string_view program);

// The running program's name: its executable's file name.
std::string program_name();

}  // namespace pc
