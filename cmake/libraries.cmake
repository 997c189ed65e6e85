# The project's libraries, a layer or a host each, for the native and the web build alike:
#
#   mode13_text            line-oriented text files and quoting outside text (pc/text/)
#   mode13_files           files written whole or not at all (pc/files/)
#   mode13_pc              the machine: hardware, interrupts, graphics library, FPU, runtime
#   mode13_host_support    what every host shares: the picture, the PC's keys and host keys,
#                          code page 437, the window's title, the settings
#   mode13_images          the PNG and GIF writers (libpng, giflib)
#   mode13_host_headless   virtual time, input scripts, screenshots and recordings
#   mode13_host_sdl        the window (SDL2)
#   mode13_host_web        the page (emscripten)
#   mode13_hosts           the table of hosts and the start of the one the settings ask for
#   mode13_toolkit         mouse.h, graph.h, lowlevel.h
#
# The machine knows hosts only through pc/host/host.h and frame.h: it calls the host
# table's start_host_from_settings, which a program links through mode13_program (the
# toolkit, the machine and the hosts, in that order). Tests link the machine without the
# table and start the headless host themselves, so they need neither SDL2 nor a display.
set(MODE13_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(mode13_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${MODE13_ROOT}>
    $<INSTALL_INTERFACE:include/mode13>)
endfunction()

mode13_library(mode13_text ${MODE13_ROOT}/pc/text/*.cpp)
mode13_library(mode13_files ${MODE13_ROOT}/pc/files/*.cpp)

mode13_library(mode13_pc ${MODE13_ROOT}/pc/machine.cpp ${MODE13_ROOT}/pc/run_signals.cpp
  ${MODE13_ROOT}/pc/hardware/*.cpp
  ${MODE13_ROOT}/pc/interrupts/*.cpp ${MODE13_ROOT}/pc/bgi/*.cpp ${MODE13_ROOT}/pc/fpu/*.cpp
  ${MODE13_ROOT}/pc/runtime/*.cpp ${MODE13_ROOT}/pc/pace/*.cpp)
target_link_libraries(mode13_pc PUBLIC mode13_text)

mode13_library(mode13_host_support ${MODE13_ROOT}/pc/host/picture.cpp
  ${MODE13_ROOT}/pc/host/pc_keys.cpp ${MODE13_ROOT}/pc/host/key_stroke.cpp
  ${MODE13_ROOT}/pc/host/code_page_437.cpp ${MODE13_ROOT}/pc/host/host_keys.cpp
  ${MODE13_ROOT}/pc/host/window_title.cpp ${MODE13_ROOT}/pc/host/settings.cpp)
target_link_libraries(mode13_host_support PUBLIC mode13_text)

if(EMSCRIPTEN)
  mode13_library(mode13_host_web ${MODE13_ROOT}/pc/host/web/*.cpp)
  target_link_libraries(mode13_host_web PUBLIC mode13_host_support)
  set(MODE13_HOST_LIBRARIES mode13_host_web)
else()
  find_package(PNG REQUIRED)
  find_package(GIF REQUIRED)
  find_package(Threads REQUIRED)
  find_package(SDL2 REQUIRED)

  mode13_library(mode13_images ${MODE13_ROOT}/pc/host/images/*.cpp)
  target_link_libraries(mode13_images PUBLIC mode13_host_support mode13_files
    PRIVATE PNG::PNG GIF::GIF)

  mode13_library(mode13_host_headless ${MODE13_ROOT}/pc/host/headless/*.cpp)
  target_link_libraries(mode13_host_headless PUBLIC mode13_host_support PRIVATE mode13_images)

  mode13_library(mode13_host_sdl ${MODE13_ROOT}/pc/host/sdl/*.cpp)
  target_link_libraries(mode13_host_sdl PUBLIC mode13_host_support
    PRIVATE mode13_images SDL2::SDL2 Threads::Threads)
  set(MODE13_HOST_LIBRARIES mode13_host_sdl mode13_host_headless)
endif()

mode13_library(mode13_hosts ${MODE13_ROOT}/pc/host/host_table.cpp)
target_link_libraries(mode13_hosts PUBLIC ${MODE13_HOST_LIBRARIES})

file(GLOB MODE13_TOOLKIT_SOURCES CONFIGURE_DEPENDS ${MODE13_ROOT}/toolkit/*.cpp)
add_library(mode13_toolkit STATIC ${MODE13_TOOLKIT_SOURCES})
target_include_directories(mode13_toolkit PUBLIC $<BUILD_INTERFACE:${MODE13_ROOT}/toolkit>
  $<INSTALL_INTERFACE:include/mode13>)
target_link_libraries(mode13_toolkit PUBLIC mode13_pc mode13_files)

# What a program of the toolkit links: the toolkit, the machine, then the hosts, whose
# table the machine calls.
add_library(mode13_program INTERFACE)
target_link_libraries(mode13_program INTERFACE mode13_toolkit mode13_pc mode13_hosts)
