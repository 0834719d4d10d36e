# The browser build finds every library in the prefix scripts/web-deps builds (PA_WEB_DEPS),
# under the same target names the desktop build gets from Debian's packages.
set(PA_WEB_DEPS "" CACHE PATH "The wasm32 libraries built by scripts/web-deps")
if(NOT PA_WEB_DEPS OR NOT EXISTS "${PA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "PA_WEB_DEPS must name a prefix built by scripts/web-deps "
                      "(scripts/build-web passes it)")
endif()
# Emscripten's toolchain searches only below its find roots, so the prefix becomes one; nothing
# from the machine's own /usr can slip into the wasm.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PA_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${PA_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# The prefix holds static libraries only; the desktop's names stand for them.
foreach(lib SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# The header-only libraries were copied into the prefix from their Debian packages.
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${PA_WEB_DEPS}/include")
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${PA_WEB_DEPS}/include")

# The engine reports errors by exception; emscripten turns catching them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
