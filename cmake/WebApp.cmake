# The page: meldheap.html with its script, WebAssembly and packed data (assets and the fonts cut down to
# the game's texts), in build/web/site when scripts/web.sh builds it. Included from app/ for the browser
# build only.
add_library(engine_web STATIC ${CMAKE_SOURCE_DIR}/engine/backend/web/WebStorage.cpp)
target_link_libraries(engine_web PUBLIC engine)

target_sources(meldheap PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/BrowserRunner.cpp)
target_link_libraries(meldheap PRIVATE engine_web)
add_dependencies(meldheap meldheap_fonts)
set_target_properties(meldheap PROPERTIES SUFFIX ".html")

# SDL's JavaScript needs these library functions; written to a file, as a "$" on the command line is
# taken for a variable on the way.
set(web_funcs ${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json)
file(WRITE ${web_funcs} "[\"\$autoResumeAudioContext\",\"\$dynCall\"]\n")
set(web_shell ${CMAKE_SOURCE_DIR}/app/web/shell.html)
set(web_pre ${CMAKE_SOURCE_DIR}/engine/backend/web/storage_pre.js)
target_link_options(meldheap PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_funcs}
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  -lidbfs.js
  "SHELL:--pre-js ${web_pre}"
  "SHELL:--shell-file ${web_shell}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${MELDHEAP_FONT_DIR}@/fonts")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET meldheap APPEND PROPERTY LINK_DEPENDS ${web_shell} ${web_pre} ${MELDHEAP_FONT_DIR}/cjk.ttf
             ${web_assets})
