// The web host: the machine in a browser page, built with emscripten.
//
// What it is: the screen is drawn as the window host draws it: the frame at its own size,
// enlarged by whole pixels without smoothing, then fitted smoothly into the page's 4:3
// canvas in the display's own pixels, so that every pixel of the screen takes as many of
// the display's as the next, give or take the fit's one. The program's own loop stays as it
// is: at each scan-out the host draws the frame and yields to the browser (Asyncify), which
// then delivers the mouse and key events that the next scan-out hands to the machine. Keys
// reach the program by their place (the event's code) with the layout's character (its
// key), as in the window; Right Ctrl held with a key is the host's (pc/host/host_keys.h),
// and of the host keys the page has fullscreen. Leaving the page lets go of the buttons
// held. The page's title names the program.
//
// The speaker is a square-wave oscillator of the page's audio, switched by its gain. Each
// change is scheduled at the time of the audio clock that stands for its time on the
// machine's clock, a fixed delay behind, so that a tone is as long as the program made it
// whenever the browser runs the program's thread.
//
// Settings: none; the page is the configuration.
//
// Limits: the browser keeps the audio muted until the visitor's first click or key; from
// then on the tone sounding then is heard, and the changes after it. Of the host keys, the
// page has fullscreen and the speed (also a choice beside the canvas, and ?speed=486 in the
// address).
//
// At each scan-out the page's Module.counters tells how many scan-outs there have been and
// how many graphics-library calls, bars among them, the program has made (the frame carries
// the library's counts).
//
// Depends on: the page's canvases "screen" (shown) and "picture" (the frame at its own
// size), its Module.toggleFullscreen, Web Audio.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/web/web_host.h"

#include "pc/host/code_page_437.h"
#include "pc/host/host_keys.h"
#include "pc/host/key_stroke.h"
#include "pc/host/pc_keys.h"
#include "pc/host/picture.h"
#include "pc/host/pointer.h"
#include "pc/host/window_title.h"

namespace pc {

namespace {

// clang-format off
EM_JS(void, web_draw, (const std::uint8_t* rgba, int width, int height), {
  const picture = document.getElementById('picture');
  if (picture.width !== width) picture.width = width;
  if (picture.height !== height) picture.height = height;
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
  picture.getContext('2d').putImageData(image, 0, 0);
  // The shown canvas in the display's own pixels.
  const screen = document.getElementById('screen');
  const box = screen.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(box.width * ratio)), h = Math.max(1, Math.round(box.height * ratio));
  if (screen.width !== w) screen.width = w;
  if (screen.height !== h) screen.height = h;
  // Whole pixels first, to at least the shown size, then one smooth fit.
  const large = Module.largePicture || (Module.largePicture = document.createElement('canvas'));
  const kx = Math.max(1, Math.ceil(w / width)), ky = Math.max(1, Math.ceil(h / height));
  if (large.width !== width * kx) large.width = width * kx;
  if (large.height !== height * ky) large.height = height * ky;
  const enlarge = large.getContext('2d');
  enlarge.imageSmoothingEnabled = false;
  enlarge.drawImage(picture, 0, 0, large.width, large.height);
  const fit = screen.getContext('2d');
  fit.imageSmoothingEnabled = true;
  fit.imageSmoothingQuality = 'high';
  fit.drawImage(large, 0, 0, w, h);
});

// The page's file name without ".html": the program's name.
EM_JS(void, web_program_name, (char* name, int size), {
  const file = location.pathname.split('/').pop().replace(/[.]html$/, "");
  stringToUTF8(file || 'mode13', name, size);
});

EM_JS(void, web_set_title, (const char* title), {
  document.title = UTF8ToString(title);
  const heading = document.getElementById('title');
  if (heading) heading.textContent = document.title;
});

// The page's choice of speed: its options the machine's speeds, `current` chosen; and what
// the visitor chose since, an index, or -1.
EM_JS(void, web_show_speed, (const char* names, int current), {
  const select = document.getElementById('speed');
  if (!select) return;
  if (select.options.length === 0) {
    UTF8ToString(names).split(',').forEach((name, i) => select.add(new Option(name, i)));
    select.addEventListener('change', () => { Module.speedChoice = Number(select.value); });
  }
  select.value = String(current);
});
EM_JS(int, web_take_speed_choice, (), {
  const chosen = Module.speedChoice;
  Module.speedChoice = undefined;
  return chosen === undefined ? -1 : chosen;
});
// The speed the page's address asks for (?speed=486), or "".
EM_JS(void, web_address_speed, (char* speed, int size), {
  stringToUTF8(new URLSearchParams(location.search).get('speed') || "", speed, size);
});

EM_JS(void, web_toggle_fullscreen, (), {
  if (Module.toggleFullscreen) Module.toggleFullscreen();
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

EM_JS(void, web_count, (double scan_outs, double graphics_calls, double bars), {
  Module.counters = {scanOuts: scan_outs, graphicsCalls: graphics_calls, bars: bars};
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
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_blur);
    char name[64];
    web_program_name(name, sizeof name);
    program_ = name;
    web_set_title(window_title(program_).c_str());
  }

  bool virtual_time() const override { return false; }

  void scan_out(std::int64_t now_ns, const Frame& frame, std::vector<InputEvent>& input) override {
    note_clock(now_ns);
    input.insert(input.end(), queued_.begin(), queued_.end());
    queued_.clear();
    shown_ = frame.geometry;
    show_speed(frame, input);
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
    web_count(static_cast<double>(++scan_outs_), static_cast<double>(frame.library_calls),
              static_cast<double>(frame.bars));
    // Let the page draw and take its events; the loop goes on at once after.
    emscripten_sleep(0);
  }

  void tone(std::int64_t now_ns, unsigned hertz) override {
    if (!clock_known_) note_clock(now_ns);
    web_tone(static_cast<double>(now_ns) / 1e6 + machine_clock_start_ms_, hertz);
  }

  void shut_down() override { web_ended(); }

 private:
  // The speed in the title and the page's choice, the address's speed taken at the first
  // frame, and the visitor's choices handed to the machine.
  void show_speed(const Frame& frame, std::vector<InputEvent>& input) {
    const auto index_of = [&](std::string_view name) {
      for (std::size_t i = 0; i < frame.speeds.size(); ++i)
        if (frame.speeds[i] == name) return static_cast<int>(i);
      return -1;
    };
    const bool first = shown_speed_.empty();  // a frame always names its speed
    if (first) {
      char asked[16];
      web_address_speed(asked, sizeof asked);
      if (const int i = index_of(asked); i >= 0 && frame.speeds[i] != frame.speed)
        input.push_back(InputEvent::speed_changed(InputEvent::Kind::speed_to, i));
    }
    if (first || frame.speed != shown_speed_) {
      shown_speed_ = frame.speed;
      std::string names;
      for (std::string_view name : frame.speeds)
        names += (names.empty() ? "" : ",") + std::string(name);
      web_show_speed(names.c_str(), index_of(frame.speed));
      web_set_title(window_title(program_, shown_speed_).c_str());
    }
    if (const int chosen = web_take_speed_choice(); chosen >= 0)
      input.push_back(InputEvent::speed_changed(InputEvent::Kind::speed_to, chosen));
  }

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
    queued_.push_back(
        InputEvent::move_to(pixel_under(std::floor(client_x), rect[0], rect[2], shown_.width),
                            pixel_under(std::floor(client_y), rect[1], rect[3], shown_.height),
                            shown_.width, shown_.height));
  }

  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self_pointer) {
    WebHost& self = *static_cast<WebHost*>(self_pointer);
    self.pointer(event->clientX, event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    // The browser numbers buttons left 0, middle 1, right 2.
    static constexpr int kButton[] = {0, 2, 1};
    if (event->button > 2) return false;
    self.queued_.push_back(InputEvent::button_change(
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::press : InputEvent::Kind::release,
        kButton[event->button]));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  }

  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self_pointer) {
    WebHost& self = *static_cast<WebHost*>(self_pointer);
    const std::string_view code = event->code, name = event->key;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (code == "ControlRight") {
      self.right_ctrl_ = down;
      return true;
    }
    // AltGr types the layout's third characters; it is neither Ctrl nor Alt to the PC.
    if (name == "AltGraph") {
      self.alt_graph_ = down;
      return false;
    }
    const PcKey* key = find_key_at_code(code);
    if (!key || !down) return false;
    // A key's name of one character is what the layout types; longer ones ("Dead",
    // "Enter", "F1") type none.
    const std::u32string typed = decode_utf8(name);
    const char32_t character = typed.size() == 1 ? typed[0] : 0;
    if (self.right_ctrl_) {
      const HostKey* host_key = find_host_key(*key, character);
      if (host_key && !event->repeat) {
        if (host_key->action == HostAction::fullscreen) web_toggle_fullscreen();
        if (host_key->action == HostAction::faster || host_key->action == HostAction::slower)
          self.queued_.push_back(InputEvent::speed_changed(
              InputEvent::Kind::speed_step, host_key->action == HostAction::faster ? 1 : -1));
      }
      return true;
    }
    KeyStroke stroke;
    stroke.key = key;
    stroke.shift = event->shiftKey;
    stroke.ctrl = event->ctrlKey && !self.alt_graph_;
    stroke.alt = event->altKey && !self.alt_graph_;
    stroke.layout_character = character;
    if (character >= 0x20) stroke.typed = typed;
    const std::vector<InputEvent> keys = keys_of_stroke(stroke);
    self.queued_.insert(self.queued_.end(), keys.begin(), keys.end());
    return true;
  }

  // The page left: nothing stays held.
  static EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* self_pointer) {
    WebHost& self = *static_cast<WebHost*>(self_pointer);
    self.queued_.push_back(InputEvent::release_everything());
    self.right_ctrl_ = self.alt_graph_ = false;
    return false;
  }

  std::vector<InputEvent> queued_;
  bool right_ctrl_ = false;  // held: the next key is the host's
  bool alt_graph_ = false;
  ScreenGeometry shown_;  // of the last frame shown; none before the first
  std::string program_;
  std::string_view shown_speed_;
  double machine_clock_start_ms_ = 0;
  bool clock_known_ = false;
  std::uint64_t scan_outs_ = 0;
  Picture picture_;
  std::vector<std::uint8_t> rgba_;
};

std::unique_ptr<Host> start_web_host(std::string&) {
  return std::make_unique<WebHost>();
}

}  // namespace

const HostEntry kWebHost{"web", {}, start_web_host};

}  // namespace pc
