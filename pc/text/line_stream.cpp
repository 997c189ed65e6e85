#include "pc/text/line_stream.h"

#include <cerrno>

namespace pc {

LineStream::Result LineStream::next(std::string_view& line) {
  line_.clear();
  bool any = false;
  for (;;) {
    const int c = getc_unlocked(file_);
    if (c == EOF) {
      if (std::ferror(file_)) {
        error_ = errno != 0 ? errno : EIO;
        return Result::failed;
      }
      if (!any) return Result::end;
      break;
    }
    any = true;
    if (c == '\n') break;
    // One byte more than a line may hold, for the CR of a CR LF end.
    if (line_.size() > longest_) return Result::too_long;
    line_ += static_cast<char>(c);
  }
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > longest_) return Result::too_long;
  line = line_;
  return Result::line;
}

}  // namespace pc
