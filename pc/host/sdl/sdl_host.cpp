// The sdl host: the machine in a real window, with mouse, keyboard and sound.
//
// What it is: a thread of its own owns everything SDL: the window, its events and the audio
// device. At each scan-out the program's thread only copies the frame into a mailbox and
// takes the input that the window's thread has queued, so showing the picture never slows
// the program's loop. The picture is stretched to a 4:3 rectangle, the largest that fits the
// window, with black bars around it: first enlarged by whole pixels without smoothing, then
// fitted, so pixels stay sharp. The pointer maps through that rectangle to the screen pixel
// shown under it; over the bars it stays on the picture's edge. F12 writes a screenshot of
// the screen as a PNG in the current folder.
//
// Settings:
//   MODE13_SCALE  1 to 8   the window's starting size, in steps of 320x240 (default 3)
//
// Limits: needs a display that SDL can open. Without an audio device the speaker is silent.
//
// Depends on: SDL2 (video, events, audio), the PNG writer.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <string_view>
#include <thread>

#include "pc/host/sdl/sdl_host.h"

#include "pc/host/images/png_file.h"
#include "pc/host/pc_keys.h"
#include "pc/host/picture.h"
#include "pc/host/pointer.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

constexpr int kAudioRate = 48000;

// The window's size grows in steps of a 4:3 picture of the 320-pixel modes.
constexpr int kWindowStepWidth = 320;
constexpr int kWindowStepHeight = 240;

bool accepts_scale(std::string_view value) {
  return value.size() == 1 && value[0] >= '1' && value[0] <= '8';
}

constexpr Setting kSdlSettings[] = {
    {"MODE13_SCALE", "1 to 8", accepts_scale},
};

// Whether two frames give the same picture.
bool same_picture(const Frame& a, const Frame& b) {
  if (a.mode != b.mode || a.cursor_shown != b.cursor_shown || a.dac != b.dac) return false;
  if (a.cursor_shown && (a.cursor_x != b.cursor_x || a.cursor_y != b.cursor_y)) return false;
  return std::memcmp(a.video.data(), b.video.data(),
                     static_cast<std::size_t>(a.geometry.bytes())) == 0;
}

class SdlHost : public Host {
 public:
  explicit SdlHost(int scale) : scale_(scale) {}
  ~SdlHost() override { shut_down(); }

  // Starts the window's thread and waits until it has opened the window or failed.
  bool start(std::string& error) {
    std::promise<std::string> opened;
    std::future<std::string> result = opened.get_future();
    thread_ = std::thread([this, &opened] { run(opened); });
    error = result.get();
    if (error.empty()) return true;
    thread_.join();
    return false;
  }

  bool virtual_time() const override { return false; }

  void scan_out(std::int64_t, const Frame& frame, std::vector<InputEvent>& input) override {
    {
      std::lock_guard lock(mutex_);
      mailbox_ = frame;
      fresh_frame_ = true;
      input.insert(input.end(), queued_.begin(), queued_.end());
      queued_.clear();
    }
    wake_.notify_one();
  }

  void tone(std::int64_t, unsigned hertz) override { hertz_.store(hertz); }

  std::int64_t pictures_shown() const override { return presents_.load(); }

  void shut_down() override {
    if (!thread_.joinable()) return;
    // The window system can end the process from the window's own thread (a lost display
    // connection); it cannot wait for itself then.
    if (std::this_thread::get_id() == thread_.get_id()) {
      thread_.detach();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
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
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    // Hidden until the renderer is made: an OpenGL renderer makes the window anew, and a
    // window shown before would flash up and vanish.
    window_ = SDL_CreateWindow("mode13", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWindowStepWidth * scale_, kWindowStepHeight * scale_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!window_) return SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return SDL_GetError();
    SDL_ShowWindow(window_);
    SDL_ShowCursor(SDL_DISABLE);
    open_audio();
    present();
    return "";
  }

  // The first of the desktop's sound services that opens; ALSA itself only where a sound
  // card exists, since without one its library fills standard error with complaints.
  // No device: the speaker is silent.
  void open_audio() {
    std::error_code ec;
    const bool sound_card = std::filesystem::exists("/dev/snd", ec);
    bool opened = false;
    for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
      if (opened || (std::string_view(name) == "alsa" && !sound_card)) continue;
      opened = SDL_AudioInit(name) == 0;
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
    if (audio_) SDL_PauseAudioDevice(audio_, 0);
  }

  // The PC speaker: a square wave of the current frequency.
  void fill_audio(Sint16* samples, int count) {
    const unsigned hertz = hertz_.load();
    for (int i = 0; i < count; ++i) {
      if (hertz == 0) {
        samples[i] = 0;
        continue;
      }
      phase_ += static_cast<double>(hertz) / kAudioRate;
      if (phase_ >= 1.0) phase_ -= static_cast<int>(phase_);
      samples[i] = phase_ < 0.5 ? 4000 : -4000;
    }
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

  // The window's pointer as the screen pixel of the picture shown under it.
  InputEvent pointer_event(int window_x, int window_y) {
    pointer_seen_ = true;
    pointer_x_ = window_x;
    pointer_y_ = window_y;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const SDL_Rect r = picture_rect(w, h);
    InputEvent e;
    e.kind = InputEvent::Kind::move;
    e.width = shown_geometry_.width;
    e.height = shown_geometry_.height;
    e.x = pixel_under(window_x, r.x, r.w, e.width);
    e.y = pixel_under(window_y, r.y, r.h, e.height);
    return e;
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          events.push_back(InputEvent::quit_request());
          break;
        case SDL_MOUSEMOTION:
          events.push_back(pointer_event(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const int button = button_number(e.button.button);
          if (button < 0) break;
          events.push_back(pointer_event(e.button.x, e.button.y));
          InputEvent b;
          b.kind =
              e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::press : InputEvent::Kind::release;
          b.button = button;
          events.push_back(b);
          break;
        }
        case SDL_KEYDOWN:
          if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
            screenshot();
            break;
          }
          if (const PcKey* key = find_key(SDL_GetScancodeName(e.key.keysym.scancode))) {
            const Uint16 mod = e.key.keysym.mod;
            InputEvent k;
            k.kind = InputEvent::Kind::key;
            k.scan_code = key_scan_code(*key, mod & KMOD_SHIFT, mod & KMOD_CTRL, mod & KMOD_ALT);
            k.character = key_character(*key, mod & KMOD_SHIFT, mod & KMOD_CAPS, mod & KMOD_CTRL,
                                        mod & KMOD_ALT);
            events.push_back(k);
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
            // The last motion inside may fall short of the edge the pointer left by.
            int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
            SDL_GetGlobalMouseState(&global_x, &global_y);
            SDL_GetWindowPosition(window_, &window_x, &window_y);
            events.push_back(pointer_event(global_x - window_x, global_y - window_y));
          }
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            present();
          break;
        default:
          break;
      }
    }
    queue(events);
  }

  // Hands events to the program's thread, which takes them at its next scan-out.
  void queue(const std::vector<InputEvent>& events) {
    if (events.empty()) return;
    std::lock_guard lock(mutex_);
    queued_.insert(queued_.end(), events.begin(), events.end());
  }

  // F12: the screen as shown, at its own size, under the first free name, taken at once
  // so that a file or a link already there is never written over.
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

  const int scale_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  Frame mailbox_;
  Frame shown_;                    // the window's thread's own: the frame the window shows
  ScreenGeometry shown_geometry_;  // of the last frame; none before the first
  bool pointer_seen_ = false;      // the pointer's last place in the window
  int pointer_x_ = 0, pointer_y_ = 0;
  bool fresh_frame_ = false;
  bool stopping_ = false;
  std::vector<InputEvent> queued_;
  std::atomic<unsigned> hertz_{0};
  std::atomic<std::int64_t> presents_{0};
  double phase_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* large_ = nullptr;
  int screen_w_ = 0, large_w_ = 0, large_h_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  Picture picture_;
};

std::unique_ptr<Host> start_sdl_host(std::string& failure) {
  const int scale = setting_value("MODE13_SCALE").value_or("3")[0] - '0';
  auto host = std::make_unique<SdlHost>(scale);
  if (!host->start(failure)) return nullptr;
  return host;
}

}  // namespace

const HostEntry kSdlHost{"sdl", kSdlSettings, start_sdl_host};

}  // namespace pc
