// The sdl host: the machine in a real window, with mouse, keyboard and sound.
//
// What it is: a thread of its own owns everything SDL: the window, its events and the audio
// device. At each scan-out the program's thread only copies the frame into a mailbox and
// takes the input that the window's thread has queued, so showing the picture never slows
// the program's loop; the window's thread presents each new frame at the display's refresh
// where the driver offers vertical sync. The picture is stretched to a 4:3 rectangle, the
// largest that fits the window (or the whole desktop in fullscreen), with black bars around
// it: first enlarged by whole pixels without smoothing, then fitted, in the display's own
// pixels on a scaled desktop, so pixels stay sharp. The pointer maps through that rectangle
// to the screen pixel shown under it; over the bars it stays on the picture's edge. Keys
// reach the program by their place, with the characters of the desktop's layout
// (sdl_keyboard.h); Right Ctrl held with a key is the host's (pc/host/host_keys.h):
// screenshot, fullscreen, mouse capture, mute, and the machine's speed a step up or down.
// A captured mouse moves the driver's own pointer as a PC mouse does; the same key, or the
// window losing the focus, lets it go. Losing the focus also lets go of the buttons held.
// The window is titled with the program's name, and with the machine's speed once the
// first frame has told it.
//
// Settings:
//   MODE13_SCALE       1 to 8      the window's starting size, in steps of 320x240 (default:
//                                  the largest that fits the desktop's usable area)
//   MODE13_FULLSCREEN  on or off   start in fullscreen (default off)
//
// Limits: needs a desktop: an X11 or Wayland display, or the driver SDL_VIDEODRIVER names
// if it shows windows (sdl_video.h). A scale that does not fit the desktop opens the largest
// that does, with one line saying so. Without an audio device the speaker is silent.
// The speaker's stream (speaker_stream.h) runs on the machine's clock, a fixed delay behind
// it. A sound service can take a second or two to start playing a new stream; the host
// waits for that at start, so that a tone the program plays at once is heard at its time.
//
// Depends on: SDL2 (video, events, audio), the PNG writer.
#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "pc/host/sdl/sdl_host.h"

#include "pc/host/host_keys.h"
#include "pc/host/images/png_file.h"
#include "pc/host/picture.h"
#include "pc/host/pointer.h"
#include "pc/host/sdl/sdl_keyboard.h"
#include "pc/host/sdl/sdl_video.h"
#include "pc/host/sdl/speaker_stream.h"
#include "pc/host/window_title.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

constexpr int kAudioRate = 48000;
// How long the host waits at start for the sound service to play the speaker's stream.
constexpr std::chrono::milliseconds kSoundStartPatience{3000};

// The monotonic clock, which the machine's clock reads too, in nanoseconds.
std::int64_t monotonic_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// The window's size grows in steps of a 4:3 picture of the 320-pixel modes.
constexpr int kWindowStepWidth = 320;
constexpr int kWindowStepHeight = 240;

bool accepts_scale(std::string_view value) {
  return value.size() == 1 && value[0] >= '1' && value[0] <= '8';
}

constexpr int kLargestScale = 8;

constexpr Setting kSdlSettings[] = {
    {"MODE13_SCALE", "1 to 8", accepts_scale},
    {"MODE13_FULLSCREEN", "on or off", accepts_on_or_off},
};

// How the window starts: the scale asked for (0: none), and fullscreen or not.
struct WindowStart {
  int scale = 0;
  bool fullscreen = false;
};

// The largest whole multiple of 320x240 within `area`, at least 1, at most `limit`.
int largest_scale_within(const SDL_Rect& area, int limit) {
  const int fits = std::min(area.w / kWindowStepWidth, area.h / kWindowStepHeight);
  return std::clamp(fits, 1, limit);
}

// Whether two frames give the same picture.
bool same_picture(const Frame& a, const Frame& b) {
  if (a.mode != b.mode || a.cursor_shown != b.cursor_shown || a.dac != b.dac) return false;
  if (a.cursor_shown && (a.cursor_x != b.cursor_x || a.cursor_y != b.cursor_y)) return false;
  return std::memcmp(a.video.data(), b.video.data(),
                     static_cast<std::size_t>(a.geometry.bytes())) == 0;
}

// SDL hands a window's title to X in the C library's character set, which is ASCII in a
// program that picks none, and the title's dash is not: UTF-8 while a title is handed over,
// and no longer, since X gives SDL each key's text in that character set too, and SDL takes
// it for Latin-1 (under UTF-8 its conversion of é overruns a buffer). The machine's programs
// read no locale; the window's thread alone switches it.
class Utf8Locale {
 public:
  Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

 private:
  std::string previous_;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(WindowStart start) : start_(start) {}
  ~SdlHost() override { shut_down(); }

  // Starts the window's thread and waits until it has opened the window or failed.
  bool start(std::string& error) {
    std::promise<std::string> opened;
    std::future<std::string> result = opened.get_future();
    thread_ = std::thread([this, &opened] { run(opened); });
    error = result.get();
    if (!error.empty()) {
      thread_.join();
      return false;
    }
    wait_for_sound();
    return true;
  }

  bool virtual_time() const override { return false; }

  void scan_out(std::int64_t now_ns, const Frame& frame, std::vector<InputEvent>& input) override {
    note_clock(now_ns);
    {
      std::lock_guard lock(mutex_);
      mailbox_ = frame;
      fresh_frame_ = true;
      input.insert(input.end(), queued_.begin(), queued_.end());
      queued_.clear();
    }
    wake_.notify_one();
  }

  void tone(std::int64_t now_ns, unsigned hertz) override {
    if (!speaker_) return;
    if (!clock_known_) note_clock(now_ns);
    speaker_->change(now_ns + machine_clock_start_ns_, hertz);
  }

  std::int64_t pictures_shown() const override { return presents_.load(); }

  void shut_down() override {
    if (!thread_.joinable()) return;
    // The window system can end the process from the window's own thread (a lost display
    // connection); it cannot wait for itself then.
    if (std::this_thread::get_id() == thread_.get_id()) {
      thread_.detach();
      return;
    }
    finish_sound();
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  // ---- the program's thread ----

  // Where the machine's clock started on the monotonic clock. Each scan-out reads the
  // machine's clock just before the host reads its own, so the least difference is the
  // truest.
  void note_clock(std::int64_t machine_now_ns) {
    const std::int64_t start = monotonic_ns() - machine_now_ns;
    if (!clock_known_ || start < machine_clock_start_ns_) machine_clock_start_ns_ = start;
    clock_known_ = true;
  }

  // Waits, a bounded time, until the sound service plays the speaker's stream.
  void wait_for_sound() {
    if (!speaker_) return;
    const auto deadline = std::chrono::steady_clock::now() + kSoundStartPatience;
    while (!speaker_->playing()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        std::fprintf(stderr,
                     "mode13: the sound service has not started the speaker within %lld s; "
                     "tones may sound late\n",
                     static_cast<long long>(kSoundStartPatience.count() / 1000));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // At the end, lets the stream take the last changes and play them, which it does a
  // delay behind the program, so that a beep just before the program ends is heard whole.
  void finish_sound() {
    if (!speaker_) return;
    const auto delay = std::chrono::nanoseconds(speaker_->delay_ns());
    const auto deadline = std::chrono::steady_clock::now() + 2 * delay;
    while (speaker_->has_pending() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!speaker_->has_pending()) std::this_thread::sleep_for(delay);
  }

  // ---- the window's thread ----
  void run(std::promise<std::string>& opened) {
    if (std::string error = open(); !error.empty()) {
      close();
      opened.set_value(error);
      return;
    }
    opened.set_value("");
    Frame frame;
    for (;;) {
      bool have_frame = false;
      {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(10),
                       [this] { return fresh_frame_ || stopping_; });
        if (stopping_) break;
        if (fresh_frame_) {
          frame = mailbox_;
          fresh_frame_ = false;
          have_frame = true;
        }
      }
      if (have_frame) {
        const bool first = shown_geometry_.width == 0;
        shown_geometry_ = frame.geometry;
        // A pointer that moved before the first frame is placed now.
        if (first && pointer_seen_) queue({pointer_event(pointer_x_, pointer_y_)});
        // The title names the machine's speed, which the frame carries.
        if (frame.speed != titled_speed_) {
          titled_speed_ = frame.speed;
          const Utf8Locale utf8;
          SDL_SetWindowTitle(window_, window_title(program_name(), titled_speed_).c_str());
        }
      }
      take_events();
      // A scan-out that shows what the window already shows costs nothing to draw again.
      if (have_frame && !same_picture(frame, shown_)) {
        shown_ = frame;
        render_frame(frame, picture_);
        present();
      }
    }
    close();
  }

  std::string open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (std::string error = open_window(); !error.empty()) return error;
    SDL_ShowWindow(window_);
    SDL_ShowCursor(SDL_DISABLE);
    present();
    return "";
  }

  // SDL's video, the window at its starting size, and its renderer.
  std::string open_window() {
    if (std::string error = start_video(); !error.empty()) return error;
    // First, so that the sound service starts the stream while the window is made.
    open_audio();
    const int scale = starting_scale();
    // Hidden until the renderer is made: an OpenGL renderer makes the window anew, and a
    // window shown before would flash up and vanish. High DPI: the display's own pixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (start_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    {
      const Utf8Locale utf8;
      window_ = SDL_CreateWindow(window_title(program_name()).c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, kWindowStepWidth * scale,
                                 kWindowStepHeight * scale, flags);
    }
    if (!window_) return SDL_GetError();
    // Vertical sync where the driver offers it, so that no picture tears; the presents wait
    // on this thread only.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return SDL_GetError();
    return "";
  }

  // The audio driver a user names in SDL_AUDIODRIVER; else the first of the desktop's sound
  // services that opens, ALSA itself only where a sound card exists, since without one its
  // library fills standard error with complaints. No device: the speaker is silent.
  void open_audio() {
    bool opened = false;
    if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) {
      opened = SDL_AudioInit(nullptr) == 0;
    } else {
      std::error_code ec;
      const bool sound_card = std::filesystem::exists("/dev/snd", ec);
      for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
        if (opened || (std::string_view(name) == "alsa" && !sound_card)) continue;
        opened = SDL_AudioInit(name) == 0;
      }
    }
    if (!opened) return;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = [](void* self, Uint8* stream, int bytes) {
      static_cast<SdlHost*>(self)->fill_audio(reinterpret_cast<Sint16*>(stream), bytes / 2);
    };
    want.userdata = this;
    SDL_AudioSpec got{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!audio_) return;
    speaker_ = std::make_unique<SpeakerStream>(got.freq, got.samples);
    SDL_PauseAudioDevice(audio_, 0);
  }

  // The audio thread: the speaker's next samples.
  void fill_audio(Sint16* samples, int count) { speaker_->fill(monotonic_ns(), samples, count); }

  // The scale asked for if the desktop's usable area holds it, else the largest it holds.
  int starting_scale() {
    SDL_Rect usable{0, 0, kWindowStepWidth * kLargestScale, kWindowStepHeight * kLargestScale};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const int largest = largest_scale_within(usable, kLargestScale);
    if (start_.scale == 0) return largest;
    if (start_.scale <= largest) return start_.scale;
    std::fprintf(stderr,
                 "mode13: MODE13_SCALE=%d asks for a %dx%d window, larger than the desktop's "
                 "%dx%d; it opens at %dx%d (MODE13_SCALE=%d)\n",
                 start_.scale, kWindowStepWidth * start_.scale, kWindowStepHeight * start_.scale,
                 usable.w, usable.h, kWindowStepWidth * largest, kWindowStepHeight * largest,
                 largest);
    return largest;
  }

  void close() {
    if (audio_) SDL_CloseAudioDevice(audio_);
    SDL_AudioQuit();
    if (large_) SDL_DestroyTexture(large_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    audio_ = 0;
    large_ = screen_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

  // The 4:3 rectangle the picture takes in a w x h area.
  static SDL_Rect picture_rect(int w, int h) {
    SDL_Rect r;
    if (w * 3 > h * 4) {
      r.h = h;
      r.w = h * 4 / 3;
    } else {
      r.w = w;
      r.h = w * 3 / 4;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
  }

  void present() {
    if (picture_.pixels.empty()) {  // no frame yet: black
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderPresent(renderer_);
      return;
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const SDL_Rect target = picture_rect(out_w, out_h);
    const int w = picture_.width, h = picture_.height;
    // Whole-pixel enlargement to at least the target's size, then one smooth fit.
    const int kx = std::max(1, (target.w + w - 1) / w), ky = std::max(1, (target.h + h - 1) / h);
    if (!screen_ || screen_w_ != w) {
      if (screen_) SDL_DestroyTexture(screen_);
      screen_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
      screen_w_ = w;
      large_w_ = 0;
    }
    if (!large_ || large_w_ != w * kx || large_h_ != h * ky) {
      if (large_) SDL_DestroyTexture(large_);
      large_w_ = w * kx;
      large_h_ = h * ky;
      large_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 large_w_, large_h_);
      SDL_SetTextureScaleMode(large_, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(screen_, nullptr, picture_.pixels.data(), w * 4);
    if (large_ && SDL_SetRenderTarget(renderer_, large_) == 0) {
      SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, large_, nullptr, &target);
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, screen_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
    ++presents_;
  }

  // The window's pointer as the screen pixel of the picture shown under it, measured in the
  // display's pixels, in which the picture is drawn.
  InputEvent pointer_event(int window_x, int window_y) {
    pointer_seen_ = true;
    pointer_x_ = window_x;
    pointer_y_ = window_y;
    int w = 0, h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const SDL_Rect r = picture_rect(out_w, out_h);
    const double across = w > 0 ? static_cast<double>(out_w) / w : 1;
    const double down = h > 0 ? static_cast<double>(out_h) / h : 1;
    const int width = shown_geometry_.width, height = shown_geometry_.height;
    // The middle of the window pixel, in display pixels; pixel_under adds the half itself.
    return InputEvent::move_to(pixel_under((window_x + 0.5) * across - 0.5, r.x, r.w, width),
                               pixel_under((window_y + 0.5) * down - 0.5, r.y, r.h, height), width,
                               height);
  }

  // A captured mouse's motion, in window pixels, as the driver's motion in pixels of the
  // picture; what falls short of a whole pixel waits for the next motion.
  void captured_motion(int dx, int dy, std::vector<InputEvent>& events) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const SDL_Rect r = picture_rect(w, h);
    if (r.w <= 0 || r.h <= 0 || shown_geometry_.width == 0) return;
    motion_x_ += static_cast<double>(dx) * shown_geometry_.width / r.w;
    motion_y_ += static_cast<double>(dy) * shown_geometry_.height / r.h;
    const int whole_x = static_cast<int>(motion_x_), whole_y = static_cast<int>(motion_y_);
    if (whole_x == 0 && whole_y == 0) return;
    motion_x_ -= whole_x;
    motion_y_ -= whole_y;
    events.push_back(
        InputEvent::move_by(whole_x, whole_y, shown_geometry_.width, shown_geometry_.height));
  }

  // The desktop's pointer in the window's pixels, beyond the window's edges when it is out.
  struct DesktopPointer {
    int x = 0, y = 0;
    bool inside = false;
  };
  DesktopPointer desktop_pointer() {
    int global_x = 0, global_y = 0, window_x = 0, window_y = 0, w = 0, h = 0;
    SDL_GetGlobalMouseState(&global_x, &global_y);
    SDL_GetWindowPosition(window_, &window_x, &window_y);
    SDL_GetWindowSize(window_, &w, &h);
    DesktopPointer p;
    p.x = global_x - window_x;
    p.y = global_y - window_y;
    p.inside = p.x >= 0 && p.y >= 0 && p.x < w && p.y < h;
    return p;
  }

  static int button_number(Uint8 sdl_button) {
    switch (sdl_button) {
      case SDL_BUTTON_LEFT:
        return 0;
      case SDL_BUTTON_RIGHT:
        return 1;
      case SDL_BUTTON_MIDDLE:
        return 2;
      default:
        return -1;
    }
  }

  void take_events() {
    std::vector<InputEvent> events;
    std::vector<HostAction> actions;
    const SdlKeyboard::Output keys{events, actions};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          events.push_back(InputEvent::quit_request());
          break;
        case SDL_MOUSEMOTION:
          if (captured_)
            captured_motion(e.motion.xrel, e.motion.yrel, events);
          else
            events.push_back(pointer_event(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const int button = button_number(e.button.button);
          if (button < 0) break;
          if (!captured_) events.push_back(pointer_event(e.button.x, e.button.y));
          events.push_back(InputEvent::button_change(
              e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::press : InputEvent::Kind::release,
              button));
          break;
        }
        case SDL_KEYDOWN:
          keyboard_.key_down(e.key, keys);
          act(actions);
          break;
        case SDL_TEXTINPUT:
          keyboard_.text(e.text, keys);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Nothing stays held in a window the user has left: a right button stuck down
            // would end the demo.
            events.push_back(InputEvent::release_everything());
            keyboard_.forget();
            if (captured_) {
              set_captured(false);
              // SDL lets go of the desktop's pointer as the focus goes, a moment before the
              // host leaves the captured motion, which drops the motion SDL took meanwhile:
              // the pointer's place now stands for it.
              const DesktopPointer p = desktop_pointer();
              if (!captured_) events.push_back(pointer_event(p.x, p.y));
            }
          }
          if (e.window.event == SDL_WINDOWEVENT_LEAVE && !captured_) {
            // The last motion inside may fall short of the edge the pointer left by. A leave
            // that the window's own move or resize makes, with the pointer still inside, is
            // none.
            const DesktopPointer p = desktop_pointer();
            if (!p.inside) events.push_back(pointer_event(p.x, p.y));
          }
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            present();
          break;
        default:
          break;
      }
    }
    keyboard_.end_of_events(keys);
    queue(events);
  }

  // The host keys' actions, at once: the events after a host key find its effect (motion
  // after Right Ctrl+M is a captured mouse's).
  void act(std::vector<HostAction>& actions) {
    for (const HostAction action : actions) act(action);
    actions.clear();
  }

  void act(HostAction action) {
    switch (action) {
      case HostAction::screenshot:
        screenshot();
        return;
      case HostAction::fullscreen:
        toggle_fullscreen();
        return;
      case HostAction::mouse_capture:
        set_captured(!captured_);
        return;
      case HostAction::mute:
        muted_ = !muted_;
        if (audio_) SDL_PauseAudioDevice(audio_, muted_ ? 1 : 0);
        return;
      case HostAction::faster:
      case HostAction::slower:
        queue({InputEvent::speed_changed(InputEvent::Kind::speed_step,
                                         action == HostAction::faster ? 1 : -1)});
        return;
    }
  }

  // Fullscreen on the whole desktop, or back to the window as it was: the window manager
  // keeps its place and size. SDL's flags follow the desktop, which may have switched too.
  void toggle_fullscreen() {
    const bool on = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      std::fprintf(stderr, "mode13: fullscreen cannot be switched: %s\n", SDL_GetError());
      return;
    }
    present();
  }

  // The mouse captured: the desktop's pointer taken and its motion sent as a PC mouse sends
  // it, relative, so that the driver's own position, placing and limits hold.
  void set_captured(bool on) {
    // Letting go, SDL puts the desktop's pointer back where it counts the mouse to be, just
    // after it lets go of the pointer: kept grabbed until then, the pointer takes no move of
    // the user's that the placing would undo.
    if (!on) SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    const int failed = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) SDL_SetWindowMouseGrab(window_, SDL_FALSE);
    if (failed != 0) {
      std::fprintf(stderr, "mode13: the mouse cannot be captured: %s\n", SDL_GetError());
      return;
    }
    captured_ = on;
    motion_x_ = motion_y_ = 0;
  }

  // Hands events to the program's thread, which takes them at its next scan-out.
  void queue(const std::vector<InputEvent>& events) {
    if (events.empty()) return;
    std::lock_guard lock(mutex_);
    queued_.insert(queued_.end(), events.begin(), events.end());
  }

  // Right Ctrl+S: the screen as shown, at its own size, under the first free name, taken at
  // once so that a file or a link already there is never written over.
  void screenshot() {
    std::string written, reason;
    const auto name = [](int n) {
      char text[32];
      std::snprintf(text, sizeof text, "mode13-%04d.png", n);
      return std::string(text);
    };
    std::error_code ec;
    if (write_png_as_new(name, 1, 9999, picture_, written, reason)) {
      std::fprintf(stderr, "mode13: screenshot written to %s\n",
                   shown(std::filesystem::absolute(written, ec).string()).c_str());
    } else {
      std::fprintf(stderr, "mode13: cannot write a screenshot into the current folder (%s): %s\n",
                   shown(std::filesystem::current_path(ec).string()).c_str(), reason.c_str());
    }
  }

  const WindowStart start_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Frame mailbox_;
  Frame shown_;                    // the window's thread's own: the frame the window shows
  ScreenGeometry shown_geometry_;  // of the last frame; none before the first
  std::string titled_speed_;       // the speed the title names
  bool pointer_seen_ = false;      // the pointer's last place in the window
  int pointer_x_ = 0, pointer_y_ = 0;
  bool fresh_frame_ = false;
  bool stopping_ = false;
  std::vector<InputEvent> queued_;
  std::atomic<std::int64_t> presents_{0};
  // Made on the window's thread before start() returns, then fed by the program's thread
  // and read by the audio thread; null without an audio device.
  std::unique_ptr<SpeakerStream> speaker_;
  std::int64_t machine_clock_start_ns_ = 0;  // the program's thread's own
  bool clock_known_ = false;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* large_ = nullptr;
  int screen_w_ = 0, large_w_ = 0, large_h_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  Picture picture_;
  SdlKeyboard keyboard_;
  bool captured_ = false;
  double motion_x_ = 0, motion_y_ = 0;  // a captured mouse's motion short of a whole pixel
  bool muted_ = false;
};

std::unique_ptr<Host> start_sdl_host(std::string& failure) {
  WindowStart start;
  if (const std::optional<std::string> scale = setting_value("MODE13_SCALE"))
    start.scale = (*scale)[0] - '0';
  start.fullscreen = setting_value("MODE13_FULLSCREEN").value_or("off") == "on";
  auto host = std::make_unique<SdlHost>(start);
  if (!host->start(failure)) return nullptr;
  return host;
}

}  // namespace

const HostEntry kSdlHost{"sdl", kSdlSettings, start_sdl_host};

}  // namespace pc
