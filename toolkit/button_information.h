// Driver functions 5 and 6 share their form: a button number in, the button mask and that
// button's count out.
#pragma once

#include <cstdint>

// Calls the mouse driver's function `function` (5: presses, 6: releases) for `pulsante`,
// and hands back AX as `stato` and BX as `conteggio`; the last place, in CX and DX, is
// not passed on.
void button_information(std::uint16_t function, int& stato, int& conteggio, int pulsante);
