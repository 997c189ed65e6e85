// The web host: the machine in a browser page, built with emscripten.
//
// What it is: the screen is a canvas of the frame's own size that the page stretches to a
// sharp 4:3 picture. The program's own loop stays as it is: at each scan-out the host draws
// the frame and yields to the browser (Asyncify), which then delivers the mouse and key
// events that the next scan-out hands to the machine.
//
// The speaker is a square-wave oscillator of the page's audio, switched by its gain. Each
// change is scheduled at the time of the audio clock that stands for its time on the
// machine's clock, a fixed delay behind, so that a tone is as long as the program made it
// whenever the browser runs the program's thread.
//
// Settings: none; the page is the configuration.
//
// Limits: the browser keeps the audio muted until the visitor's first click or key; from
// then on the tone sounding then is heard, and the changes after it.
//
// Depends on: the page's canvas with the id "screen", Web Audio.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/web/web_host.h"

#include "pc/host/pc_keys.h"
#include "pc/host/picture.h"
#include "pc/host/pointer.h"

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

// The speaker: `delay` and `margin` in seconds. Times on the page's clock (performance.now(),
// in ms) are scheduled at `shift` seconds past them on the audio clock.
EM_JS(void, web_speaker_start, (double delay, double margin), {
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass) return;
  const audio = new AudioContextClass();
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = 'square';
  gain.gain.value = 0;
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start();
  const speaker = {audio, hertz: 0, since: 0, shift: null, last: 0};
  // The shift that puts the page's clock `delay` behind the audio clock now, from the time
  // stamp of the sample being heard when the browser gives one.
  const shiftNow = () => {
    const now = performance.now();
    const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
    const audioNow = stamp && stamp.performanceTime > 0 ?
        stamp.contextTime + (now - stamp.performanceTime) / 1000 : audio.currentTime;
    return audioNow - now / 1000 + delay;
  };
  const set = (hertz, when) => {
    if (hertz > 0) oscillator.frequency.setValueAtTime(hertz, when);
    gain.gain.setValueAtTime(hertz > 0 ? 0.05 : 0, when);
  };
  const schedule = (atMs, hertz, wasSilent) => {
    // The clocks drift apart slowly: in silence the schedule takes its place behind the
    // clock again when it has moved more than the margin off, so a tone is never stretched.
    const shift = shiftNow();
    if (speaker.shift === null || (wasSilent && Math.abs(shift - speaker.shift) > margin))
      speaker.shift = shift;
    let when = atMs / 1000 + speaker.shift;
    // A change whose time has passed (the page ran the program late, or the audio was
    // muted) sounds at once, and the schedule moves back with it, so that the changes after
    // it keep their distances.
    const earliest = Math.max(audio.currentTime, speaker.last);
    if (when < earliest) {
      speaker.shift += earliest - when;
      when = earliest;
    }
    speaker.last = when;
    set(hertz, when);
  };
  speaker.change = (atMs, hertz) => {
    const wasSilent = speaker.hertz === 0;
    speaker.hertz = hertz;
    speaker.since = atMs;
    if (audio.state === 'running') schedule(atMs, hertz, wasSilent);
  };
  // Unmuted, the tone that sounds then is heard from its start on, shifted.
  audio.addEventListener('statechange', () => {
    if (audio.state !== 'running') return;
    speaker.shift = null;
    if (speaker.hertz > 0) schedule(speaker.since, speaker.hertz, true);
  });
  const unmute = () => {
    if (audio.state !== 'running') audio.resume();
  };
  window.addEventListener('pointerdown', unmute, true);
  window.addEventListener('keydown', unmute, true);
  Module.speaker = speaker;
});

// A change of the speaker's tone at `at_ms` on the page's clock.
EM_JS(void, web_tone, (double at_ms, unsigned hertz), {
  if (Module.speaker) Module.speaker.change(at_ms, hertz);
});

EM_JS(void, web_ended, (), {
  if (Module.onProgramEnd) Module.onProgramEnd();
});

// The canvas's place on the page, in CSS pixels: left, top, width, height.
EM_JS(void, web_canvas_rect, (double* rect), {
  const r = document.getElementById('screen').getBoundingClientRect();
  HEAPF64.set([r.left, r.top, r.width, r.height], rect >> 3);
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

// How far behind the program the speaker plays: more than the browser is late in running
// the program's thread after a wait, as a rule.
constexpr double kSpeakerDelaySeconds = 0.05;
// How far the schedule may drift from its place behind the clock, in silence, before it
// takes it again.
constexpr double kSpeakerMarginSeconds = 0.008;

class WebHost : public Host {
 public:
  WebHost() {
    web_speaker_start(kSpeakerDelaySeconds, kSpeakerMarginSeconds);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_mouse);
    emscripten_set_mousedown_callback("#screen", this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_key);
  }

  bool virtual_time() const override { return false; }

  void scan_out(std::int64_t now_ns, const Frame& frame, std::vector<InputEvent>& input) override {
    note_clock(now_ns);
    input.insert(input.end(), queued_.begin(), queued_.end());
    queued_.clear();
    shown_ = frame.geometry;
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
    // Let the page draw and take its events; the loop goes on at once after.
    emscripten_sleep(0);
  }

  void tone(std::int64_t now_ns, unsigned hertz) override {
    if (!clock_known_) note_clock(now_ns);
    web_tone(static_cast<double>(now_ns) / 1e6 + machine_clock_start_ms_, hertz);
  }

  void shut_down() override { web_ended(); }

 private:
  // Where the machine's clock started on the page's clock, in ms. Each scan-out reads the
  // machine's clock just before the host reads the page's, so the least difference is the
  // truest.
  void note_clock(std::int64_t machine_now_ns) {
    const double start = emscripten_get_now() - static_cast<double>(machine_now_ns) / 1e6;
    if (!clock_known_ || start < machine_clock_start_ms_) machine_clock_start_ms_ = start;
    clock_known_ = true;
  }

  // The pointer as the screen pixel of the picture under the page pixel it is on.
  void pointer(double client_x, double client_y) {
    double rect[4];
    web_canvas_rect(rect);
    InputEvent e;
    e.kind = InputEvent::Kind::move;
    e.width = shown_.width;
    e.height = shown_.height;
    e.x = pixel_under(std::floor(client_x), rect[0], rect[2], e.width);
    e.y = pixel_under(std::floor(client_y), rect[1], rect[3], e.height);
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
  ScreenGeometry shown_;  // of the last frame shown; none before the first
  double machine_clock_start_ms_ = 0;
  bool clock_known_ = false;
  Picture picture_;
  std::vector<std::uint8_t> rgba_;
};

std::unique_ptr<Host> start_web_host(std::string&) {
  return std::make_unique<WebHost>();
}

}  // namespace

const HostEntry kWebHost{"web", {}, start_web_host};

}  // namespace pc
