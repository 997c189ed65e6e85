// A fresh machine on the headless host for each test, and the screen read back as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/host/headless/headless_host.h"
#include "pc/machine.h"
#include "support/child_process.h"
#include "support/files.h"

namespace mode13_test {

// Boots a machine on a headless host playing `script` (input script text).
pc::HeadlessHost& boot_headless(const std::string& script = "");

// The colour indices of the screen rectangle from (x0, y0) to (x1, y1), a line per row.
// Each index is shown through `legend`: "0=. 30=o 40=x", with '?' for any other.
std::string screen_text(int x0, int y0, int x1, int y1, const std::string& legend);

// The colour index at (x, y) of the frame buffer.
int pixel(int x, int y);

// The number of pixels on the whole screen with colour `color`.
int count_pixels(int color);

// Runs `program` with `folder` as the current folder and the driver file SVGA256.BGI in
// it, as a program finds it beside itself.
void run_with_driver_in(const TempFolder& folder, const std::function<void()>& program);

// A fresh machine on the headless host for each test.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = &boot_headless(); }
  pc::Machine& machine() { return pc::machine(); }
  pc::HeadlessHost& host() { return *host_; }

 private:
  pc::HeadlessHost* host_ = nullptr;
};

}  // namespace mode13_test
