# The fonts cut down to the characters of the game's texts, for builds that ship their fonts (the web)
# and for the test that every text draws from them: ${MELDHEAP_FONT_DIR}/cjk.ttf (and latin.ttf when the
# Latin font has something the CJK one lacks). Remade whenever a source or asset changes.
set(MELDHEAP_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
# Debian's interpreter, which has fontTools (python3-fonttools); another python3 on the PATH may not.
set(MELDHEAP_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools, for the font subset")
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp
     ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
     ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${MELDHEAP_FONT_DIR}/cjk.ttf
                   COMMAND ${MELDHEAP_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/subset_fonts.py ${MELDHEAP_FONT_DIR}
                           ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/app
                           ${CMAKE_SOURCE_DIR}/assets
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset_fonts.py ${font_text_sources}
                   COMMENT "Cutting the fonts down to the game's texts")
add_custom_target(meldheap_fonts ALL DEPENDS ${MELDHEAP_FONT_DIR}/cjk.ttf)
