// The graphics driver file: arbitrary bytes as its text, and as the file initgraph opens.
// A file the reader takes describes the one screen the display has; any other makes
// initgraph fail with the display left in its mode.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pc/bgi/driver_file.h"
#include "pc/machine.h"
#include "pc/runtime/graphics.h"

namespace {

int detect_mode_0() {
  return 0;
}

void check_description(const pc::bgi::DriverDescription& d) {
  MODE13_FUZZ_CHECK(!d.name.empty());
  MODE13_FUZZ_CHECK(!d.modes.empty());
  for (const pc::bgi::DriverMode& m : d.modes) {
    MODE13_FUZZ_CHECK(m.number >= 0);
    MODE13_FUZZ_CHECK(d.find(m.number) == &m);  // each number once
    MODE13_FUZZ_CHECK(m.width == 320 && m.height == 200 && m.colours == 256);
    MODE13_FUZZ_CHECK(m.bios_mode == 0x13);
    MODE13_FUZZ_CHECK(m.aspect_x > 0 && m.aspect_y > 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  pc::bgi::DriverDescription parsed;
  std::string error;
  const bool taken = pc::bgi::parse_driver_file(text, parsed, error);
  if (taken)
    check_description(parsed);
  else
    MODE13_FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);

  // The same bytes as the file on disk give the same answer, or a refusal when too big.
  const std::string& folder = mode13_fuzz::work_folder();
  mode13_fuzz::write_file(folder + "/SVGA256.BGI", text);
  pc::bgi::DriverDescription loaded;
  const int result = pc::bgi::load_driver_file(folder + "/SVGA256.BGI", loaded);
  if (size > pc::bgi::kMaxDriverFileSize)
    MODE13_FUZZ_CHECK(result == grInvalidDriver);
  else
    MODE13_FUZZ_CHECK((result == grOk) == taken);
  if (result != grOk) MODE13_FUZZ_CHECK(result == grInvalidDriver);

  // initgraph on it: open in mode 13h, or failed with the text mode kept.
  mode13_fuzz::boot_headless();
  installuserdriver("SVGA256", detect_mode_0);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, folder.c_str());
  const int code = graphresult();
  pc::Machine& m = pc::machine();
  if (code == grOk) {
    MODE13_FUZZ_CHECK(m.graphics.open && m.video.mode == 0x13);
    closegraph();
    MODE13_FUZZ_CHECK(m.video.mode == 0x03);
  } else {
    MODE13_FUZZ_CHECK(code < 0 && driver == code);
    MODE13_FUZZ_CHECK(!m.graphics.open && m.video.mode == 0x03);
  }
  return 0;
}
