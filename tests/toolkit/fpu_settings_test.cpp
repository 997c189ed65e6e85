// The FPU's settings are the machine's: set as the PC starts its program, whatever the
// process had before, and kept for the program while host code runs at a scan-out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graph.h"
#include "pc/fpu/control.h"
#include "pc/host/headless/headless_host.h"
#include "pc/machine.h"

namespace {

using pc::fpu::Control;

// 53-bit precision in the x87 control word; flush-to-zero and denormals-are-zero in MXCSR.
constexpr Control kChanged{0x027F, 0x1F80 | 0x8000 | 0x0040};

// Puts the process's own settings back after the test.
class FpuSettings : public ::testing::Test {
 protected:
  void TearDown() override { pc::fpu::write_control(before_); }

 private:
  Control before_ = pc::fpu::read_control();
};

TEST_F(FpuSettings, AMachineStartsWithThePcsSettingsWhateverTheProcessHad) {
  pc::fpu::write_control(kChanged);
  pc::boot(std::make_unique<pc::HeadlessHost>());
  EXPECT_EQ(pc::fpu::read_control(), pc::fpu::kPowerOn);
  // grad_rad's two products rounded to 64 bits, then to double: 53-bit products would give
  // the neighbour.
  EXPECT_EQ(grad_rad(11), 0x1.892ff82e80e1ap-3);
  EXPECT_NE(3.141592653589793 * 11 * 0.00555555, 0x1.892ff82e80e1ap-3);
  // The square of 1e-160 is a double below the normal range; a root that took it for 0
  // would give 0.
  EXPECT_EQ(distanza_3D(0, 0, 0, 1e-160, 0, 0), std::sqrt(1e-160 * 1e-160));
  EXPECT_GT(distanza_3D(0, 0, 0, 1e-160, 0, 0), 9.9e-161);
}

// A host that changes the settings of the thread it is called on.
class CarelessHost : public pc::HeadlessHost {
 public:
  void scan_out(std::int64_t now_ns, const pc::Frame& frame,
                std::vector<pc::InputEvent>& input) override {
    pc::fpu::write_control(kChanged);
    HeadlessHost::scan_out(now_ns, frame, input);
  }
};

TEST_F(FpuSettings, HostCodeAtAScanOutLeavesTheProgramsSettingsAsTheyWere) {
  pc::Machine& m = pc::boot(std::make_unique<CarelessHost>());
  m.scan_out();
  EXPECT_EQ(pc::fpu::read_control(), pc::fpu::kPowerOn);
  // A program that sets them itself keeps its own setting.
  const Control own{0x0C7F, 0x7F80};  // rounding towards zero in both
  pc::fpu::write_control(own);
  m.scan_out();
  EXPECT_EQ(pc::fpu::read_control(), own);
}

}  // namespace
