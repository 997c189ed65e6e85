#include "pc/host/code_page_437.h"

namespace pc {

namespace {

// Codes 80h to FFh, in order.
constexpr char32_t kUpperHalf[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Characters the table does not hold that have a code all the same.
struct Alias {
  char32_t c;
  std::uint8_t code;
};
constexpr Alias kAliases[] = {
    {U'\u03B2', 0xE1},  // Greek beta, which the set's sharp s stands for
    {U'\u03BC', 0xE6},  // Greek mu, beside the micro sign
    {U'\u2126', 0xEA},  // the ohm sign, beside Greek Omega
    {U'\u00A7', 0x15},  // the section and pilcrow signs among the symbols of the control
    {U'\u00B6', 0x14},  //   codes: layouts type them (French Shift+!)
};

}  // namespace

std::optional<std::uint8_t> code_page_437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  for (int i = 0; i < 128; ++i)
    if (kUpperHalf[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  for (const Alias& alias : kAliases)
    if (alias.c == c) return alias.code;
  return std::nullopt;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool whole = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      whole = whole && (next & 0xC0) == 0x80;
      c = c << 6 | (next & 0x3F);
    }
    out += whole ? c : U'\uFFFD';
    i += whole ? length : 1;
  }
  return out;
}

}  // namespace pc
