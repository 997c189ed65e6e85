// The web host: the machine in a browser page, built with emscripten.
//
// The screen is a canvas of 320x200 (640x200 in 80-column text) that the page stretches to
// a sharp 4:3 picture. The program's own loop stays as it is: at each scan-out the host
// draws the frame and yields to the browser (Asyncify), which then delivers the mouse and
// key events that the next scan-out hands to the machine. The speaker is a square-wave
// oscillator of the page's audio. Depends on the page's canvas with the id "screen".
//
// At each scan-out the page's Module.counters tells how many scan-outs there have been and
// how many graphics-library calls, bars among them, the program has made.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/host.h"
#include "pc/host/picture.h"
#include "pc/machine.h"
#include "pc/pc_keys.h"
#include "pc/settings.h"

namespace pc {

namespace {

// clang-format off
EM_JS(void, web_draw, (const std::uint8_t* rgba, int width, int height), {
  const canvas = document.getElementById('screen');
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  const context = canvas.getContext('2d');
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  context.putImageData(image, 0, 0);
});

EM_JS(void, web_tone, (unsigned hertz), {
  if (!Module.speaker) {
    if (hertz === 0) return;
    const audio = new (window.AudioContext || window.webkitAudioContext)();
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    Module.speaker = {audio, oscillator, gain};
    window.addEventListener('pointerdown', () => audio.resume());
  }
  const s = Module.speaker;
  s.audio.resume();
  if (hertz > 0) s.oscillator.frequency.setValueAtTime(hertz, s.audio.currentTime);
  s.gain.gain.setValueAtTime(hertz > 0 ? 0.05 : 0, s.audio.currentTime);
  Module.speakerHertz = hertz;
});

EM_JS(void, web_count, (double scan_outs, double graphics_calls, double bars), {
  Module.counters = {scanOuts: scan_outs, graphicsCalls: graphics_calls, bars: bars};
});

EM_JS(void, web_ended, (), {
  if (Module.onProgramEnd) Module.onProgramEnd();
});

// The pointer relative to the canvas's picture, in driver units: 640 across, 200 down.
EM_JS(int, web_pointer_x, (double client_x), {
  const r = document.getElementById('screen').getBoundingClientRect();
  return r.width > 0 ? Math.floor((client_x - r.left) * 640 / r.width) : 0;
});
EM_JS(int, web_pointer_y, (double client_y), {
  const r = document.getElementById('screen').getBoundingClientRect();
  return r.height > 0 ? Math.floor((client_y - r.top) * 200 / r.height) : 0;
});
// clang-format on

// Browser key codes for the keys whose name differs from the machine's.
std::string machine_key_name(std::string_view code) {
  struct Alias {
    std::string_view web, machine;
  };
  static constexpr Alias kAliases[] = {
      {"Enter", "Return"},
      {"ArrowUp", "Up"},
      {"ArrowDown", "Down"},
      {"ArrowLeft", "Left"},
      {"ArrowRight", "Right"},
      {"Minus", "-"},
      {"Equal", "="},
      {"BracketLeft", "["},
      {"BracketRight", "]"},
      {"Semicolon", ";"},
      {"Quote", "'"},
      {"Backquote", "`"},
      {"Backslash", "\\"},
      {"Comma", ","},
      {"Period", "."},
      {"Slash", "/"},
      {"NumpadEnter", "Keypad Enter"},
      {"NumpadAdd", "Keypad +"},
      {"NumpadSubtract", "Keypad -"},
      {"NumpadMultiply", "Keypad *"},
      {"NumpadDivide", "Keypad /"},
      {"NumpadDecimal", "Keypad ."},
  };
  for (const Alias& a : kAliases)
    if (code == a.web) return std::string(a.machine);
  if (code.substr(0, 3) == "Key" && code.size() == 4) return std::string(code.substr(3));
  if (code.substr(0, 5) == "Digit" && code.size() == 6) return std::string(code.substr(5));
  if (code.substr(0, 6) == "Numpad" && code.size() == 7)
    return "Keypad " + std::string(code.substr(6));
  return std::string(code);
}

class WebHost : public Host {
 public:
  WebHost() {
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_mouse);
    emscripten_set_mousedown_callback("#screen", this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_key);
  }

  bool virtual_time() const override { return false; }

  void scan_out(std::int64_t, const Frame& frame, std::vector<InputEvent>& input) override {
    input.insert(input.end(), queued_.begin(), queued_.end());
    queued_.clear();
    render_frame(frame, picture_);
    rgba_.resize(picture_.pixels.size() * 4);
    for (std::size_t i = 0; i < picture_.pixels.size(); ++i) {
      const std::uint32_t p = picture_.pixels[i];
      rgba_[4 * i] = static_cast<std::uint8_t>(p >> 16);
      rgba_[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
      rgba_[4 * i + 2] = static_cast<std::uint8_t>(p);
      rgba_[4 * i + 3] = 255;
    }
    web_draw(rgba_.data(), picture_.width, picture_.height);
    const bgi::Library& graphics = machine().graphics;
    web_count(static_cast<double>(++scan_outs_), static_cast<double>(graphics.calls),
              static_cast<double>(graphics.bars));
    // Let the page draw and take its events; the loop goes on at once after.
    emscripten_sleep(0);
  }

  void tone(std::int64_t, unsigned hertz) override { web_tone(hertz); }

  void shut_down() override { web_ended(); }

 private:
  void pointer(double client_x, double client_y) {
    InputEvent e;
    e.kind = InputEvent::Kind::move;
    e.x = std::clamp(web_pointer_x(client_x), 0, 639);
    e.y = std::clamp(web_pointer_y(client_y), 0, 199);
    queued_.push_back(e);
  }

  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self_pointer) {
    WebHost& self = *static_cast<WebHost*>(self_pointer);
    self.pointer(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    // The browser numbers buttons left 0, middle 1, right 2.
    static constexpr int kButton[] = {0, 2, 1};
    if (event->button > 2) return false;
    InputEvent b;
    b.kind =
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::press : InputEvent::Kind::release;
    b.button = kButton[event->button];
    self.queued_.push_back(b);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }

  static EM_BOOL on_key(int, const EmscriptenKeyboardEvent* event, void* self_pointer) {
    WebHost& self = *static_cast<WebHost*>(self_pointer);
    const PcKey* key = find_key(machine_key_name(event->code));
    if (!key) return false;
    InputEvent k;
    k.kind = InputEvent::Kind::key;
    k.scan_code = key_scan_code(*key, event->shiftKey, event->ctrlKey, event->altKey);
    const std::string_view typed = event->key;
    if (!event->ctrlKey && !event->altKey && typed.size() == 1 &&
        static_cast<unsigned char>(typed[0]) < 128) {
      k.character = static_cast<std::uint8_t>(typed[0]);  // the layout's own character
    } else {
      k.character = key_character(*key, event->shiftKey, false, event->ctrlKey, event->altKey);
    }
    self.queued_.push_back(k);
    return true;
  }

  std::vector<InputEvent> queued_;
  std::uint64_t scan_outs_ = 0;
  Picture picture_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace

std::unique_ptr<Host> make_web_host(const Settings&, std::string&) {
  return std::make_unique<WebHost>();
}

}  // namespace pc
