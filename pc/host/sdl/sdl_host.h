// The sdl host: the machine in a real window (see sdl_host.cpp).
#pragma once

#include "pc/host/host_entry.h"

namespace pc {

extern const HostEntry kSdlHost;

}  // namespace pc
