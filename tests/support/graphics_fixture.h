// A machine with the graphics library open on the SVGA256 driver.
#pragma once

#include "support/machine_fixture.h"

namespace mode13_test {

// Opens the library as a program would, with the driver file from the source tree.
void open_graphics();

class GraphicsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    open_graphics();
  }
};

}  // namespace mode13_test
