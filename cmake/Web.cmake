# The browser build (Emscripten, WebGL 2). scripts/web.sh configures it with the dependency prefix of
# scripts/web-prefix.sh on CMAKE_FIND_ROOT_PATH.
if(NOT EMSCRIPTEN)
  return()
endif()
set(MELDHEAP_TESTS OFF CACHE BOOL "" FORCE)
set(MELDHEAP_BENCH OFF CACHE BOOL "" FORCE)
set(MELDHEAP_SANITIZE OFF CACHE BOOL "" FORCE)
# The game's error paths throw and catch inside a frame; Emscripten disables exceptions by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This libc++ has only <experimental/coroutine> (engine/core/Coroutine.h), which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
