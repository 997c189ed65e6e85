// The PC's character set, code page 437, as a desktop's characters reach it: what a key of
// the desktop's layout types is Unicode, and a DOS program reads one byte of this set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The code of `c` in code page 437: ASCII as itself, the 128 upper characters (é is 82h,
// £ 9Ch), and § and ¶ at 15h and 14h. Nothing for a character the set lacks (€), and for
// the other control codes, which a layout does not type as text.
std::optional<std::uint8_t> code_page_437(char32_t c);

// The characters of UTF-8 text; a malformed sequence gives U+FFFD, which no table holds.
std::u32string decode_utf8(std::string_view text);

}  // namespace pc
