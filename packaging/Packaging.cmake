# Installs the game the way a Linux desktop expects it: bin/meldheap, its assets in share/meldheap, a menu
# entry, icons in the hicolor theme and AppStream data. `cpack -G DEB` packs the same tree.
include(GNUInstallDirs)

set(MELDHEAP_APP_ID "org.example.meldheap" CACHE STRING
    "Reverse-DNS id of the desktop entry and the AppStream component")
set(MELDHEAP_HOMEPAGE "https://meldheap.example.org" CACHE STRING
    "Web site named by the package and the AppStream data")
set(MELDHEAP_SCREENSHOT_URL "${MELDHEAP_HOMEPAGE}/screenshots/level.png" CACHE STRING
    "Where software centres fetch the screenshot named in the AppStream data")
set(MELDHEAP_ICON_NAME meldheap)
set(MELDHEAP_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The installed binary looks for its assets along this path from its own folder.
file(RELATIVE_PATH MELDHEAP_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/meldheap)
set_property(SOURCE engine/data/Resources.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             MELDHEAP_INSTALLED_ASSETS="${MELDHEAP_INSTALLED_ASSETS}")

# Icons are painted at build time by the same code that paints the emblem in the game.
add_executable(meldheap_icons app/icons/IconExport.cpp)
target_link_libraries(meldheap_icons PRIVATE game)
set(MELDHEAP_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size IN LISTS MELDHEAP_ICON_SIZES)
  list(APPEND icon_files ${MELDHEAP_ICON_DIR}/${size}x${size}/apps/${MELDHEAP_ICON_NAME}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND meldheap_icons ${MELDHEAP_ICON_DIR} ${MELDHEAP_ICON_NAME} ${MELDHEAP_ICON_SIZES}
                   DEPENDS meldheap_icons
                   COMMENT "Painting the application icons")
add_custom_target(meldheap_icon_set ALL DEPENDS ${icon_files})

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/meldheap.desktop.in ${packaging_out}/${MELDHEAP_APP_ID}.desktop @ONLY)
configure_file(packaging/meldheap.metainfo.xml.in ${packaging_out}/${MELDHEAP_APP_ID}.metainfo.xml @ONLY)

# What is installed is the game and its icons, built before (scripts/package.sh builds just those):
# `make install` and cpack do not build everything else first, the release tests and benchmarks
# included, which nothing installs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS meldheap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/meldheap)
install(FILES ${packaging_out}/${MELDHEAP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${MELDHEAP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MELDHEAP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package. Library dependencies come from dpkg-shlibdeps; what the game opens at run time is
# named here: the fonts FontLibrary tries (either of each pair will do) and the GL and EGL loaders SDL
# picks from. Fonts are found where Debian puts them, never shipped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meldheap)
set(CPACK_PACKAGE_VENDOR "meldheap developers")
set(CPACK_PACKAGE_CONTACT "meldheap developers <dev@meldheap.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D mahjong puzzle: pour tiles into a heap, clear it in melds")
set(CPACK_PACKAGE_DESCRIPTION
    "Mahjong tiles are poured into a 3D heap; tap a tile and it flies into the slot bar, and tiles that
form a meld in the bar leave. Levels, a daily challenge and a casual mode; English and Chinese.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${MELDHEAP_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wqy-microhei | fonts-droid-fallback, fonts-noto-core | fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)
