# What `cmake --install` puts where, for a packager: the game in bin/, its assets where the game
# looks for an installed asset folder (../share/pocket-arena/assets beside the program, see
# engine/app/AssetRoot), a desktop entry, the icon texgen paints, and the licences.
set(CMAKE_INSTALL_DOCDIR "share/doc/pocket-arena" CACHE PATH "where the licences go")
include(GNUInstallDirs)

if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(WARNING "the game finds its installed assets at ../share/pocket-arena/assets beside "
                  "the program; absolute install folders must keep that arrangement")
endif()

install(TARGETS pocket-arena RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PA_SOURCE_ASSETS}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/pocket-arena/assets")

set(PA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
add_custom_command(OUTPUT "${PA_ICON_DIR}/icon-192.png" "${PA_ICON_DIR}/icon-512.png"
  COMMAND texgen icons "${PA_ICON_DIR}"
  DEPENDS texgen VERBATIM)
add_custom_target(pa_icons ALL DEPENDS "${PA_ICON_DIR}/icon-192.png" "${PA_ICON_DIR}/icon-512.png")
install(FILES "${PA_ICON_DIR}/icon-192.png" RENAME pocket-arena.png
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/192x192/apps")
install(FILES "${PA_ICON_DIR}/icon-512.png" RENAME pocket-arena.png
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/pocket-arena.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${PA_SOURCE_ASSETS}/fonts/LICENSE" RENAME LICENSE.fonts DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# An install into a scratch prefix runs from there on the installed assets alone.
if(PA_BUILD_TESTS)
  add_test(NAME install.TheInstalledGameFindsItsAssets
           COMMAND "${CMAKE_COMMAND}" -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
                   -P "${CMAKE_SOURCE_DIR}/cmake/InstallCheck.cmake")
endif()
