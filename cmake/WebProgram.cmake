# Links the game for the browser and assembles the page around it in PA_WEB_OUTPUT: the
# program's .js, .wasm and .data, our own page, the manifest, the icons and the service worker.
set(PA_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page to serve is assembled")
set(PA_TEXGEN "" CACHE FILEPATH "A native texgen, to paint the page's icons")
if(NOT EXISTS "${PA_TEXGEN}")
  message(FATAL_ERROR "PA_TEXGEN must name a native texgen (scripts/build-web builds one)")
endif()

set_target_properties(pocket-arena PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PA_WEB_OUTPUT}")

# SDL's audio calls two of emscripten's library functions that only a link option can pull in;
# their names start with `$`, which CMake would double inside an option, so they come from a file.
set(PA_WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/library-funcs.json")
file(WRITE "${PA_WEB_LIBRARY_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The assets ride in one .data file the page downloads (with a progress bar) before the game
# starts; the program is relinked whenever one of them changes. Names starting with a dot (the
# synthesiser's stamp) are left out by the packager.
file(GLOB_RECURSE PA_WEB_ASSET_FILES CONFIGURE_DEPENDS "${PA_SOURCE_ASSETS}/*")
set_property(TARGET pocket-arena APPEND PROPERTY LINK_DEPENDS ${PA_WEB_ASSET_FILES})
# The saves' store in IndexedDB and the one tab that writes it (engine/store/web/), and the
# page's view of the game (engine/app/web/pre.js), in that order.
set(PA_WEB_PRE_JS
  "${CMAKE_SOURCE_DIR}/engine/store/web/browser-store.js"
  "${CMAKE_SOURCE_DIR}/engine/store/web/one-tab.js"
  "${CMAKE_SOURCE_DIR}/engine/app/web/pre.js")
set_property(TARGET pocket-arena APPEND PROPERTY LINK_DEPENDS ${PA_WEB_PRE_JS})
list(TRANSFORM PA_WEB_PRE_JS PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE PA_WEB_PRE_JS_OPTIONS)
target_link_options(pocket-arena PRIVATE
  ${PA_WEB_PRE_JS_OPTIONS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PA_WEB_LIBRARY_FUNCS}"
  "SHELL:--preload-file ${PA_SOURCE_ASSETS}@/assets")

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

# The service worker caches every file of this build under a name made from their hashes, so a
# new build gets a new cache and the old one is dropped.
add_custom_command(OUTPUT "${PA_WEB_OUTPUT}/service-worker.js"
  COMMAND "${CMAKE_COMMAND}" -DSITE=${PA_WEB_OUTPUT}
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteServiceWorker.cmake"
  DEPENDS pocket-arena "$<TARGET_FILE:pocket-arena>" ${PA_WEB_COPIED} ${PA_WEB_ICONS}
          "${CMAKE_SOURCE_DIR}/web/service-worker.js" "${CMAKE_SOURCE_DIR}/cmake/WriteServiceWorker.cmake"
  VERBATIM)
add_custom_target(pa_web_page ALL DEPENDS "${PA_WEB_OUTPUT}/service-worker.js")
