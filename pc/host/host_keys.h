// The host's own keys, as virtual machines have them: Right Ctrl held with another key is
// the host's and reaches no program, so that every key of the PC (F11, F12, Left Ctrl,
// Alt+letter) stays the program's. One table for every host; each does what it can of it.
#pragma once

#include <cstdint>
#include <span>

#include "pc/host/pc_keys.h"

namespace pc {

enum class HostAction : std::uint8_t {
  screenshot,
  fullscreen,
  mouse_capture,
  mute,
  faster,  // the machine's speed a step up (a faster period PC, then max)
  slower,  // and down
};

struct HostKey {
  // A letter, matched against what the layout prints on the key (Right Ctrl+M is the key
  // marked M, wherever the layout puts it), or the name of a key without a character,
  // matched against the key's place ("Up").
  const char* key;
  HostAction action;
  const char* what;  // as the documentation's table says it: "fullscreen on or off"
};

std::span<const HostKey> host_keys();

// The host key struck at `key`'s place, the layout typing `layout_character` there; null
// when the key has no host action (it still reaches no program).
const HostKey* find_host_key(const PcKey& key, char32_t layout_character);

}  // namespace pc
