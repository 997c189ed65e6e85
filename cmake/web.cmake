# The web pages: the demo and the toolkit tour built to WebAssembly with emscripten, on the
# web host, from the same libraries as the native build (cmake/libraries.cmake). Configure
# with emcmake; each program becomes NAME.html, .js and .wasm, with the graphics driver file
# in its file system's current folder.
# (The whole web build is compiled for bulk memory: see CMakeLists.txt.)
set(MODE13_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
function(mode13_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
    "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/drivers/SVGA256.BGI@/SVGA256.BGI"
    "SHELL:--shell-file ${MODE13_WEB_DIR}/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MODE13_WEB_DIR}/shell.html)
endfunction()

add_executable(repelled-line demo/main.cpp demo/land.cpp)
target_include_directories(repelled-line PRIVATE demo)
target_link_libraries(repelled-line PRIVATE mode13_program)
mode13_web_page(repelled-line)

add_executable(toolkit-tour examples/toolkit_tour.cpp)
target_link_libraries(toolkit-tour PRIVATE mode13_program)
mode13_web_page(toolkit-tour)

configure_file(${MODE13_WEB_DIR}/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
configure_file(${MODE13_WEB_DIR}/favicon.svg ${CMAKE_CURRENT_BINARY_DIR}/favicon.svg COPYONLY)

# The pages' extended-precision arithmetic as a program for node, which the web tests run
# and compare with the x87's results.
add_executable(extended-arithmetic tests/web/extended_arithmetic.cpp demo/land.cpp)
target_include_directories(extended-arithmetic PRIVATE demo tests)
target_link_libraries(extended-arithmetic PRIVATE mode13_program)
target_link_options(extended-arithmetic PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node)

# The demo's frame timed under node, as the benchmarks time it natively: scripts/bench runs
# it and sets its time against the native frame's.
add_executable(demo-frame-page bench/page/demo_frame_page.cpp demo/land.cpp)
target_include_directories(demo-frame-page PRIVATE demo bench)
target_link_libraries(demo-frame-page PRIVATE mode13_program)
target_link_options(demo-frame-page PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node
  -sALLOW_MEMORY_GROWTH=1
  "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/drivers/SVGA256.BGI@/SVGA256.BGI")
