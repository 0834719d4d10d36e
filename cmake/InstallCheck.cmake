# cmake -DBUILD=DIR -DPREFIX=DIR -P InstallCheck.cmake: installs the build into PREFIX and checks
# that the installed game finds and accepts the installed assets, and that every file a desktop
# needs is there.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/pocket-arena share/pocket-arena/assets/game.json share/applications/pocket-arena.desktop
             share/icons/hicolor/512x512/apps/pocket-arena.png share/doc/pocket-arena/LICENSE
             share/doc/pocket-arena/LICENSE.fonts)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/bin/pocket-arena" --check-content
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
file(REAL_PATH "${PREFIX}/share/pocket-arena/assets" assets)
if(NOT code EQUAL 0 OR NOT out MATCHES "content is valid: ${assets}")
  message(FATAL_ERROR "the installed game did not check its installed assets (exit ${code}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/pocket-arena" --version OUTPUT_VARIABLE version RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT version MATCHES "^pocket-arena [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed \"${version}\" (exit ${code})")
endif()
file(REMOVE_RECURSE "${PREFIX}")
