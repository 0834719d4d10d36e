# Links the game for the browser and assembles the page around it in PA_WEB_OUTPUT: the
# program's .js, .wasm and .data, the music beside them, our own page, the manifest, the icons,
# the service worker, and a .br and .gz copy of everything that compresses.
# scripts/build-web copies the finished folder to build/web/ and swaps it in whole.
set(PA_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page to serve is assembled")
set(PA_TEXGEN "" CACHE FILEPATH "A native texgen, to paint the page's icons")
if(NOT EXISTS "${PA_TEXGEN}")
  message(FATAL_ERROR "PA_TEXGEN must name a native texgen (scripts/build-web builds one)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The link writes into a folder of its own: the files the page gets are stamped copies of these.
set(PA_WEB_PROGRAM "${CMAKE_BINARY_DIR}/program")
set_target_properties(pocket-arena PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PA_WEB_PROGRAM}")

# SDL's audio calls two of emscripten's library functions that only a link option can pull in;
# their names start with `$`, which CMake would double inside an option, so they come from a file.
set(PA_WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/library-funcs.json")
file(WRITE "${PA_WEB_LIBRARY_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# What the first menu frame needs rides in one .data file the page downloads before the game
# starts. The music does not: each track is a file of its own beside the page, fetched when it
# first plays (engine/audio/web/) and kept by the service worker. Names starting with a dot (the
# synthesiser's stamp) are left out by the packager.
file(GLOB_RECURSE PA_WEB_ASSET_FILES CONFIGURE_DEPENDS RELATIVE "${PA_SOURCE_ASSETS}" "${PA_SOURCE_ASSETS}/*")
list(FILTER PA_WEB_ASSET_FILES EXCLUDE REGEX "(^|/)\\.")
set(PA_WEB_LATE_FILES ${PA_WEB_ASSET_FILES})
list(FILTER PA_WEB_LATE_FILES INCLUDE REGEX "^audio/music/")
list(TRANSFORM PA_WEB_ASSET_FILES PREPEND "${PA_SOURCE_ASSETS}/")

# The package is made here rather than by the link's --preload-file, so that its name in the
# script is the plain file name (the link would name it by the build machine's absolute path)
# and so that it ends with the file the build id is stamped into.
set(PA_WEB_ID_PLACEHOLDER "${CMAKE_BINARY_DIR}/build-id-placeholder")
file(WRITE "${PA_WEB_ID_PLACEHOLDER}" "0000000000000000")
set(PA_WEB_DATA_JS "${CMAKE_BINARY_DIR}/pocket-arena-data.js")
add_custom_command(OUTPUT "${PA_WEB_PROGRAM}/pocket-arena.data" "${PA_WEB_DATA_JS}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PA_WEB_PROGRAM}"
  COMMAND "${CMAKE_COMMAND}" -E chdir "${PA_WEB_PROGRAM}"
          "${Python3_EXECUTABLE}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" pocket-arena.data
          --preload "${PA_SOURCE_ASSETS}@/assets" "${PA_WEB_ID_PLACEHOLDER}@/build-id"
          --exclude "${PA_SOURCE_ASSETS}/audio/music/*"
          --no-node "--js-output=${PA_WEB_DATA_JS}"
  DEPENDS ${PA_WEB_ASSET_FILES} "${PA_WEB_ID_PLACEHOLDER}"
  VERBATIM)
add_custom_target(pa_web_data DEPENDS "${PA_WEB_PROGRAM}/pocket-arena.data" "${PA_WEB_DATA_JS}")
add_dependencies(pocket-arena pa_web_data)
# The saves' store in IndexedDB and the one tab that writes it (engine/store/web/), the page's
# view of the game (engine/app/web/pre.js), the check that script, program and data are of one
# build (engine/app/web/one-build.js) and the data package's loader, in that order.
set(PA_WEB_PRE_JS
  "${CMAKE_SOURCE_DIR}/engine/store/web/browser-store.js"
  "${CMAKE_SOURCE_DIR}/engine/store/web/one-tab.js"
  "${CMAKE_SOURCE_DIR}/engine/app/web/pre.js"
  "${CMAKE_SOURCE_DIR}/engine/app/web/one-build.js"
  "${PA_WEB_DATA_JS}")
set_property(TARGET pocket-arena APPEND PROPERTY LINK_DEPENDS ${PA_WEB_PRE_JS})
list(TRANSFORM PA_WEB_PRE_JS PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE PA_WEB_PRE_JS_OPTIONS)

target_link_options(pocket-arena PRIVATE
  ${PA_WEB_PRE_JS_OPTIONS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PA_WEB_LIBRARY_FUNCS}")

# The script, program and data of one link, stamped with one build id (cmake/web/stamp_build.py).
set(PA_WEB_BUILD_ID "${CMAKE_BINARY_DIR}/build-id")
set(PA_WEB_STAMPED "${PA_WEB_OUTPUT}/pocket-arena.js" "${PA_WEB_OUTPUT}/pocket-arena.wasm"
                   "${PA_WEB_OUTPUT}/pocket-arena.data")
add_custom_command(OUTPUT ${PA_WEB_STAMPED} "${PA_WEB_BUILD_ID}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/web/stamp_build.py"
          "${PA_WEB_PROGRAM}" "${PA_WEB_OUTPUT}" "${PA_WEB_BUILD_ID}"
  DEPENDS pocket-arena "$<TARGET_FILE:pocket-arena>" "${PA_WEB_PROGRAM}/pocket-arena.data"
          "${CMAKE_SOURCE_DIR}/cmake/web/stamp_build.py"
  VERBATIM)

# The music, as it is in the asset folder, under assets/ beside the page.
set(PA_WEB_LATE_COPIES)
foreach(file IN LISTS PA_WEB_LATE_FILES)
  add_custom_command(OUTPUT "${PA_WEB_OUTPUT}/assets/${file}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PA_SOURCE_ASSETS}/${file}" "${PA_WEB_OUTPUT}/assets/${file}"
    DEPENDS "${PA_SOURCE_ASSETS}/${file}" VERBATIM)
  list(APPEND PA_WEB_LATE_COPIES "${PA_WEB_OUTPUT}/assets/${file}")
endforeach()

# The page's own files, copied as they are.
file(GLOB PA_WEB_PAGE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
list(FILTER PA_WEB_PAGE_FILES EXCLUDE REGEX "/service-worker\\.js$")
set(PA_WEB_COPIED)
foreach(file IN LISTS PA_WEB_PAGE_FILES)
  get_filename_component(name "${file}" NAME)
  add_custom_command(OUTPUT "${PA_WEB_OUTPUT}/${name}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${PA_WEB_OUTPUT}/${name}"
    DEPENDS "${file}" VERBATIM)
  list(APPEND PA_WEB_COPIED "${PA_WEB_OUTPUT}/${name}")
endforeach()

# The home-screen icons, painted by the project's texture generator.
set(PA_WEB_ICONS "${PA_WEB_OUTPUT}/icons/icon-180.png" "${PA_WEB_OUTPUT}/icons/icon-192.png"
                 "${PA_WEB_OUTPUT}/icons/icon-512.png")
add_custom_command(OUTPUT ${PA_WEB_ICONS}
  COMMAND "${PA_TEXGEN}" icons "${PA_WEB_OUTPUT}/icons"
  DEPENDS "${PA_TEXGEN}" VERBATIM)

# The service worker caches the files of this build under a name made from their hashes, so a
# new build gets a new cache and the old one is dropped; it checks the build id before it keeps
# a set. The music is kept as the levels fetch it.
add_custom_command(OUTPUT "${PA_WEB_OUTPUT}/service-worker.js"
  COMMAND "${CMAKE_COMMAND}" -DSITE=${PA_WEB_OUTPUT} -DBUILD_ID_FILE=${PA_WEB_BUILD_ID}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteServiceWorker.cmake"
  DEPENDS ${PA_WEB_STAMPED} "${PA_WEB_BUILD_ID}" ${PA_WEB_COPIED} ${PA_WEB_ICONS} ${PA_WEB_LATE_COPIES}
          "${CMAKE_SOURCE_DIR}/web/service-worker.js" "${CMAKE_SOURCE_DIR}/cmake/WriteServiceWorker.cmake"
  VERBATIM)

# Last, the compressed copies of whatever changed.
set(PA_WEB_PRECOMPRESSED "${CMAKE_BINARY_DIR}/precompressed.json")
add_custom_command(OUTPUT "${PA_WEB_PRECOMPRESSED}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/web/precompress.py"
          "${PA_WEB_OUTPUT}" "${PA_WEB_PRECOMPRESSED}"
  DEPENDS "${PA_WEB_OUTPUT}/service-worker.js" "${CMAKE_SOURCE_DIR}/cmake/web/precompress.py"
  VERBATIM)
add_custom_target(pa_web_page ALL DEPENDS "${PA_WEB_PRECOMPRESSED}")
