// Writes a picture as a PNG file: 8-bit RGB, the picture's own size, no scaling.
#pragma once

#include <string>

#include "pc/host/picture.h"

namespace pc {

// On failure returns false and says why in `error`.
bool write_png(const std::string& path, const Picture& picture, std::string& error);

}  // namespace pc
