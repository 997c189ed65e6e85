// Driver registry, start-up and shut-down of the graphics library.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/bgi/library.h"
#include "pc/dos.h"
#include "pc/graphics.h"
#include "pc/machine.h"
#include "pc/text_fields.h"

namespace pc::bgi {

void fail_not_initialized() {
  std::fputs("\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n", stdout);
  std::fflush(stdout);
  std::exit(255);
}

Library& open_library() {
  Machine& m = machine();
  m.catch_up();
  if (!m.graphics.open) fail_not_initialized();
  ++m.graphics.calls;
  return m.graphics;
}

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// NAME.BGI in `path`; DOS names know no case, so the lower-case name is tried too.
int load_named_driver(const std::string& path, const std::string& name, DriverDescription& out) {
  std::string folder = path;
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (!folder.empty() && folder.back() != '/') folder += '/';
  int result = load_driver_file(folder + upper(name) + ".BGI", out);
  if (result == grFileNotFound) result = load_driver_file(folder + lower(name) + ".bgi", out);
  return result;
}

// Picks driver and mode by asking the detection routines in order of registration.
bool autodetect(const Library& lib, int& driver, int& mode) {
  for (std::size_t i = 0; i < lib.drivers.size(); ++i) {
    const int answer = lib.drivers[i].detect ? lib.drivers[i].detect() : -1;
    if (answer >= 0) {
      driver = Library::kFirstUserDriver + static_cast<int>(i);
      mode = answer;
      return true;
    }
  }
  return false;
}

int fail(Library& lib, int* graphdriver, int code) {
  lib.result = code;
  *graphdriver = code;
  return code;
}

}  // namespace

}  // namespace pc::bgi

using pc::bgi::Library;

int installuserdriver(const char* name, int (*detect)()) {
  pc::Machine& m = pc::machine();
  m.catch_up();
  Library& lib = m.graphics;
  const std::string wanted = name ? name : "";
  for (std::size_t i = 0; i < lib.drivers.size(); ++i) {
    if (pc::same_name(lib.drivers[i].name, wanted)) {
      lib.drivers[i].detect = detect;
      return Library::kFirstUserDriver + static_cast<int>(i);
    }
  }
  if (wanted.empty() || wanted.size() > 8 ||
      static_cast<int>(lib.drivers.size()) >= Library::kMaxUserDrivers) {
    lib.result = grError;
    return grError;
  }
  lib.drivers.push_back({wanted, detect});
  return Library::kFirstUserDriver + static_cast<int>(lib.drivers.size()) - 1;
}

void initgraph(int* graphdriver, int* graphmode, const char* path) {
  pc::Machine& m = pc::machine();
  m.catch_up();
  Library& lib = m.graphics;
  int driver = *graphdriver;
  int mode = *graphmode;
  if (driver == DETECT && !pc::bgi::autodetect(lib, driver, mode)) {
    pc::bgi::fail(lib, graphdriver, grNotDetected);
    return;
  }
  const int index = driver - Library::kFirstUserDriver;
  if (index < 0 || index >= static_cast<int>(lib.drivers.size())) {
    pc::bgi::fail(lib, graphdriver, grInvalidDriver);
    return;
  }
  pc::bgi::DriverDescription description;
  const int loaded =
      pc::bgi::load_named_driver(path ? path : "", lib.drivers[index].name, description);
  if (loaded != grOk) {
    pc::bgi::fail(lib, graphdriver, loaded);
    return;
  }
  if (!pc::same_name(description.name, lib.drivers[index].name)) {
    pc::bgi::fail(lib, graphdriver, grInvalidDriver);
    return;
  }
  const pc::bgi::DriverMode* chosen = description.find(mode);
  if (!chosen) {
    pc::bgi::fail(lib, graphdriver, grInvalidMode);
    return;
  }
  if (!lib.open) lib.mode_before = m.video.mode;
  Registers regs;
  regs.ax.x = chosen->bios_mode;  // INT 10h AH=00h: set video mode
  intr(0x10, regs);

  const std::uint8_t mode_before = lib.mode_before;
  Library fresh;
  fresh.drivers = std::move(lib.drivers);
  lib = std::move(fresh);
  lib.open = true;
  lib.mode_before = mode_before;
  lib.driver = std::move(description);
  lib.mode = mode;
  lib.viewport = {0, 0, chosen->width - 1, chosen->height - 1, true};
  lib.color = chosen->colours - 1;
  lib.fill_color = chosen->colours - 1;
  *graphdriver = driver;
  *graphmode = mode;
}

void closegraph() {
  pc::Machine& m = pc::machine();
  m.catch_up();
  Library& lib = m.graphics;
  if (!lib.open) return;
  lib.open = false;
  Registers regs;
  regs.ax.x = lib.mode_before;  // INT 10h AH=00h: set video mode
  intr(0x10, regs);
}

int graphresult() {
  pc::Machine& m = pc::machine();
  m.catch_up();
  const int result = m.graphics.result;
  m.graphics.result = grOk;
  return result;
}
