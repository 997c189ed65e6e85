// The desktop's keyboard as SDL reports it, made into the keys a PC buffers and the host's
// own keys. SDL gives a key's place (its scan code, which is positional) in a key event and
// what the layout types in a text event right after it: each key-down is held until its
// text arrives, so that the two make one key. A dead key gives a key event without text,
// and the next key the composed text. Held with Right Ctrl, a key is the host's.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "pc/host/host_keys.h"
#include "pc/host/input_event.h"
#include "pc/host/key_stroke.h"

namespace pc {

class SdlKeyboard {
 public:
  // What the events gave: keys for the program, and host actions.
  struct Output {
    std::vector<InputEvent>& keys;
    std::vector<HostAction>& actions;
  };

  void key_down(const SDL_KeyboardEvent& event, Output out);
  void text(const SDL_TextInputEvent& event, Output out);
  // After the events of one pass: a key-down whose text has not come within a moment (an
  // input method's text can follow later than the desktop's own) types none.
  void end_of_events(Output out);
  // The window lost the focus: nothing held is carried over.
  void forget();

 private:
  void finish_pending(Output out);

  std::optional<KeyStroke> pending_;
  Uint32 pending_since_ = 0;
  bool host_key_text_ = false;  // the text of a host key is to come, and goes nowhere
};

}  // namespace pc
