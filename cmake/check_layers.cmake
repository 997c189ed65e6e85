# The layers, checked: run as `cmake -DSOURCE_DIR=... -P check_layers.cmake` (a test does).
# Fails, naming each file and line, when
#   - a file of pc/ outside pc/host/, or of toolkit/, demo/ or examples/, includes a header
#     of pc/host/ other than the host interface (host.h, input_event.h) and the frame;
#   - a file of pc/host/ includes a header of pc/ outside pc/host/, pc/text/ and pc/files/
#     (hosts know the machine only through the frame, the input events and the host
#     interface);
#   - a file of pc/ includes the toolkit;
#   - a source file outside pc/host/sdl/ and the window's own tests names SDL.
set(faults "")

function(check_files pattern)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${pattern})
  set(files ${found} PARENT_SCOPE)
endfunction()

function(each_include file out)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

set(seam "pc/host/host.h;pc/host/frame.h;pc/host/input_event.h")
foreach(folder pc toolkit demo examples)
  foreach(extension cpp h)
    check_files(${folder}/*.${extension})
    foreach(file ${files})
      each_include(${file} includes)
      foreach(line ${includes})
        string(REGEX REPLACE "^.*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
        if(file MATCHES "^pc/host/")
          if(header MATCHES "^pc/" AND NOT header MATCHES "^pc/(host|text|files)/")
            string(APPEND faults "${file}: a host includes the machine's ${header}\n")
          endif()
        elseif(header MATCHES "^pc/host/")
          list(FIND seam ${header} at)
          if(at EQUAL -1)
            string(APPEND faults "${file}: ${header} lies behind the host seam\n")
          endif()
        endif()
        if(file MATCHES "^pc/" AND header MATCHES "^(toolkit/|graph\\.h|lowlevel\\.h|mouse\\.h)")
          string(APPEND faults "${file}: the machine includes the toolkit's ${header}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

foreach(folder pc toolkit demo examples bench fuzz tests)
  foreach(extension cpp h)
    check_files(${folder}/*.${extension})
    foreach(file ${files})
      if(file MATCHES "^(pc/host/sdl|tests/host/sdl)/")
        continue()
      endif()
      file(STRINGS ${SOURCE_DIR}/${file} named REGEX "SDL")
      if(named)
        string(APPEND faults "${file}: names SDL outside the window host\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Files that reach across a layer:\n${faults}")
endif()
message(STATUS "Every file keeps to its layer")
