// Writes a picture as a PNG file: 8-bit RGB, the picture's own size, no scaling. The file
// is made whole before it takes its name (pc/files/replacement_file.h), so a PNG that cannot
// be written leaves what stood under the name as it was.
#pragma once

#include <functional>
#include <string>

#include "pc/host/picture.h"

namespace pc {

// Writes `picture` to `path`. On failure returns false and says why in `reason`.
bool write_png(const std::string& path, const Picture& picture, std::string& reason);

// Writes `picture` under the first of the names `name(first)` to `name(last)` where nothing
// stands, taking that name atomically; `written` receives it. False with the reason when
// the picture cannot be written or every name is taken.
bool write_png_as_new(const std::function<std::string(int)>& name, int first, int last,
                      const Picture& picture, std::string& written, std::string& reason);

}  // namespace pc
