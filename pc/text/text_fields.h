// Small helpers for the machine's line-oriented text files (the driver file, input scripts)
// and for names that, as on DOS, know no case.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Takes the next line off the front of `text`, without its line end (LF or CR LF); false
// when `text` is used up.
bool next_line(std::string_view& text, std::string_view& line);

// The words of `line`, split at spaces and tabs.
std::vector<std::string_view> split_words(std::string_view line);

// The whole of `text` as a number in `base`; false when anything else is there.
template <typename Number>
bool parse_number(std::string_view text, Number& out, int base = 10) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// `text` fit to quote in a one-line message: every control or non-ASCII byte becomes '?',
// so that outside input cannot break the line or steer the terminal.
std::string shown(std::string_view text);

// True when `a` and `b` differ at most in the case of their ASCII letters.
bool same_name(std::string_view a, std::string_view b);

}  // namespace pc
