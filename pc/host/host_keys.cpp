/*
 * Finds a struck key's host action in one fixed table, comparing a one-letter entry with the
 * character the layout types and a longer one with the key's own name, so letters follow the
 * layout while arrows keep their place.
 */
#include "pc/host/host_keys.h"

#include <string_view>

#include "pc/text/text_fields.h"

namespace pc {

namespace {

constexpr HostKey kHostKeys[] = {
    {"S", HostAction::screenshot, "a screenshot of the screen at its own size, as PNG"},
    {"F", HostAction::fullscreen, "fullscreen on or off"},
    {"M", HostAction::mouse_capture, "the mouse captured, or let go"},
    {"V", HostAction::mute, "the speaker muted, or heard again"},
    {"Up", HostAction::faster, "the machine's speed a step up: 386, 486, pentium, max"},
    {"Down", HostAction::slower, "the machine's speed a step down"},
};

}  // namespace

std::span<const HostKey> host_keys() {
  return kHostKeys;
}

const HostKey* find_host_key(const PcKey& key, char32_t layout_character) {
  for (const HostKey& host_key : kHostKeys) {
    const std::string_view name = host_key.key;
    if (name.size() == 1) {
      // Only a to z are raised to capitals, to match the table's letters: 'm', 109, becomes 77,
      // 'M'.
      const char32_t upper = layout_character >= U'a' && layout_character <= U'z'
                                 ? layout_character - 32
                                 : layout_character;
      if (upper == static_cast<char32_t>(name[0])) return &host_key;
    } else if (same_name(name, key.name)) {
      return &host_key;
    }
  }
  return nullptr;
}

}  // namespace pc
