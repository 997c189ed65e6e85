#include "present_counter.h"

#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<std::int64_t> present_count{0};
}  // namespace

// SDL_RenderPresent(SDL_Renderer*), as SDL declares it; the renderer is only passed on.
extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static const auto sdl_present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  sdl_present(renderer);
  present_count.fetch_add(1, std::memory_order_relaxed);
}

namespace mode13_bench {

std::int64_t presents() {
  return present_count.load(std::memory_order_relaxed);
}

}  // namespace mode13_bench
