// Tests start the headless host themselves. A machine that boots from its settings in a
// test runs on it too, so no test program needs the window's library or a display.
#include "pc/host/headless/headless_host.h"

pc::StartedHost pc::start_host_from_settings() {
  StartedHost started;
  started.host = kHeadlessHost.start(started.failure);
  return started;
}
