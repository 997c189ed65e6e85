// Driver registry, start-up and shut-down of the graphics library.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "pc/bgi/library.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "pc/runtime/graphics.h"
#include "pc/text/text_fields.h"

namespace pc::bgi {

void fail_not_initialized() {
  std::fputs("\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n", stdout);
  if (const std::string& missing = machine().graphics.missing_driver; !missing.empty()) {
    // Flushing stdout first keeps the two messages in order when both streams reach the same
    // terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "mode13: %s\n", missing.c_str());
  }
  stop(ExitStatus::graphics_not_initialized);
}

Machine& enter_library() {
  Machine& m = machine();
  ++m.pace.work.library_calls;
  m.catch_up();
  return m;
}

Library& open_library() {
  Machine& m = enter_library();
  if (!m.graphics.open) fail_not_initialized();
  ++m.graphics.calls;
  return m.graphics;
}

namespace {

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The line that says which driver file was not there, or could not be read, and where.
std::string missing_driver_line(const std::string& path, const std::string& file,
                                const std::string& unreadable) {
  std::string where;
  if (path.empty()) {
    // An empty path is spelled out as the working folder. getcwd returns null when the name does
    // not fit the buffer, and "?" stands in.
    std::string current(4096, '\0');
    where = "the current folder (" +
            shown(getcwd(current.data(), current.size()) ? current.c_str() : "?") + ")";
  } else {
    where = "the folder initgraph was given (" + shown(path) + ")";
  }
  std::string line = unreadable.empty()
                         ? shown(file) + " was not found in " + where
                         : shown(file) + " in " + where + " cannot be read (" + unreadable + ")";
  if (path.empty())
    line += "; the graphics library reads its driver from the folder the program is started in";
  return line;
}

// NAME.BGI in `path`; DOS names know no case, so the lower-case name is tried too. When
// neither can be read, `missing` says so.
int load_named_driver(const std::string& path, const std::string& name, DriverDescription& out,
                      std::string& missing) {
  std::string folder = path;
  for (char& c : folder)
    if (c == '\\') c = '/';
  // "..\BGI" becomes "../BGI/". An empty folder must stay empty, since a lone slash would mean the
  // root instead of the current folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string file = upper(name) + ".BGI";
  std::string unreadable, lower_unreadable;
  int result = load_driver_file(folder + file, out, unreadable);
  // Only a missing or unreadable file leads to the second name; an upper-case file that is invalid
  // ends the search with its own code.
  if (result == grFileNotFound)
    result = load_driver_file(folder + lower(name) + ".bgi", out, lower_unreadable);
  missing.clear();
  if (result == grFileNotFound)
    missing = missing_driver_line(path, file, unreadable.empty() ? lower_unreadable : unreadable);
  return result;
}

// Picks driver and mode by asking the detection routines in order of registration.
bool autodetect(const Library& lib, int& driver, int& mode) {
  for (std::size_t i = 0; i < lib.drivers.size(); ++i) {
    // A driver without a detection routine counts as -1 and is passed over. An answer of 0 is a
    // valid mode, so the first driver answering 0 gives driver 11, mode 0.
    const int answer = lib.drivers[i].detect ? lib.drivers[i].detect() : -1;
    if (answer >= 0) {
      driver = Library::kFirstUserDriver + static_cast<int>(i);
      mode = answer;
      return true;
    }
  }
  return false;
}

// Reports a failed initgraph both ways, through graphresult and the caller's variable. The
// missing-file line survives only for grFileNotFound, so a later message cannot blame a file that
// was not the cause.
int fail(Library& lib, int* graphdriver, int code) {
  lib.result = code;
  *graphdriver = code;
  if (code != grFileNotFound) lib.missing_driver.clear();
  return code;
}

}  // namespace

}  // namespace pc::bgi

using pc::bgi::Library;

int installuserdriver(const char* name, int (*detect)()) {
  pc::Machine& m = pc::bgi::enter_library();
  Library& lib = m.graphics;
  const std::string wanted = name ? name : "";
  // Registering a known name again replaces its detection routine and keeps its number, even when
  // the table is full, because this search runs before the limit is checked.
  for (std::size_t i = 0; i < lib.drivers.size(); ++i) {
    if (pc::same_name(lib.drivers[i].name, wanted)) {
      lib.drivers[i].detect = detect;
      return Library::kFirstUserDriver + static_cast<int>(i);
    }
  }
  // Eight characters is the longest DOS base name. Ten drivers at most means numbers 11 to 20.
  if (wanted.empty() || wanted.size() > 8 ||
      static_cast<int>(lib.drivers.size()) >= Library::kMaxUserDrivers) {
    lib.result = grError;
    return grError;
  }
  lib.drivers.push_back({wanted, detect});
  return Library::kFirstUserDriver + static_cast<int>(lib.drivers.size()) - 1;
}

// All checks come before the mode switch, so a failure leaves the screen, the viewport and any
// driver already open as they were.
void initgraph(int* graphdriver, int* graphmode, const char* path) {
  pc::Machine& m = pc::bgi::enter_library();
  Library& lib = m.graphics;
  int driver = *graphdriver;
  int mode = 0;
  // Under autodetection the mode is the detection routine's answer: *graphmode may hold no
  // value yet, so it is not read.
  if (driver == DETECT) {
    if (!pc::bgi::autodetect(lib, driver, mode)) {
      pc::bgi::fail(lib, graphdriver, grNotDetected);
      return;
    }
  } else {
    mode = *graphmode;
  }
  // Number 11 is index 0; anything below 11 goes negative and is refused.
  const int index = driver - Library::kFirstUserDriver;
  if (index < 0 || index >= static_cast<int>(lib.drivers.size())) {
    pc::bgi::fail(lib, graphdriver, grInvalidDriver);
    return;
  }
  pc::bgi::DriverDescription description;
  const std::string folder = path ? path : "";
  int loaded =
      pc::bgi::load_named_driver(folder, lib.drivers[index].name, description, lib.missing_driver);
  // A program that looks in the current folder is offered the machine's driver folder when
  // the current one has no driver file.
  if (loaded == grFileNotFound && folder.empty() && !m.driver_folder.empty()) {
    // The second search writes its own text, so missing_driver keeps the line about the current
    // folder and is extended only if this folder fails too.
    std::string offered;
    loaded =
        pc::bgi::load_named_driver(m.driver_folder, lib.drivers[index].name, description, offered);
    if (loaded == grFileNotFound)
      lib.missing_driver +=
          ", nor in the folder MODE13_DRIVER_DIR names (" + pc::shown(m.driver_folder) + ")";
  }
  if (loaded != grOk) {
    pc::bgi::fail(lib, graphdriver, loaded);
    return;
  }
  // The name inside the file must match the registered one, so a driver file under another
  // driver's file name is refused.
  if (!pc::same_name(description.name, lib.drivers[index].name)) {
    pc::bgi::fail(lib, graphdriver, grInvalidDriver);
    return;
  }
  const pc::bgi::DriverMode* chosen = description.find(mode);
  if (!chosen) {
    pc::bgi::fail(lib, graphdriver, grInvalidMode);
    return;
  }
  // Calling initgraph again while open must not overwrite this, or closegraph would return to a
  // graphics mode instead of the one before the first call.
  if (!lib.open) lib.mode_before = m.video.mode;
  Registers regs;
  regs.ax.x = chosen->bios_mode;  // INT 10h AH=00h: set video mode
  intr(0x10, regs);

  // Saved because assigning fresh puts everything back to its defaults, including result,
  // missing_driver and the counts. Only this mode and the registered drivers are carried over.
  const std::uint8_t mode_before = lib.mode_before;
  Library fresh;
  fresh.drivers = std::move(lib.drivers);
  lib = std::move(fresh);
  lib.open = true;
  lib.mode_before = mode_before;
  // chosen stays usable below: moving the vector hands over its storage, so the mode it points to
  // does not relocate.
  lib.driver = std::move(description);
  lib.mode = mode;
  lib.screen_width = chosen->width;
  lib.screen_height = chosen->height;
  // Both ends are included, so 320x200 gives 0 to 319 and 0 to 199.
  lib.viewport = {0, 0, chosen->width - 1, chosen->height - 1, true};
  lib.color = chosen->colours - 1;
  lib.fill_color = chosen->colours - 1;
  *graphdriver = driver;
  *graphmode = mode;
}

void closegraph() {
  pc::Machine& m = pc::bgi::enter_library();
  Library& lib = m.graphics;
  if (!lib.open) return;
  // Only the open flag is cleared: registered drivers stay for the next initgraph, and a second
  // closegraph returns early without touching the video mode.
  lib.open = false;
  Registers regs;
  regs.ax.x = lib.mode_before;  // INT 10h AH=00h: set video mode
  intr(0x10, regs);
}

int graphresult() {
  pc::Machine& m = pc::bgi::enter_library();
  const int result = m.graphics.result;
  // Reading clears the code, so a second call in a row returns grOk; a caller that needs it twice
  // must keep it.
  m.graphics.result = grOk;
  return result;
}
