// The title of a window or a page: what shows the machine, and the program it runs.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// "mode13 — repelled-line — 486": the program, and the machine's speed once it is known.
std::string window_title(std::string_view program, std::string_view speed = {});

// The running program's name: its executable's file name.
std::string program_name();

}  // namespace pc
