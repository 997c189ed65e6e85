// The web host: the machine in a browser page (see web_host.cpp).
#pragma once

#include "pc/host/host_entry.h"

namespace pc {

extern const HostEntry kWebHost;

}  // namespace pc
