# The wall between the layers, for what the include roots cannot see: a quoted include is looked
# up beside the including file first, so "../level/LoseCondition.h" in game/menus would reach
# another folder's header without its arrow. Every quoted include in the sources must name its
# header from the top of the tree (engine/..., game/...), which the include roots then judge, or
# be a file of the including file's own folder.
#
#   cmake -DTREE=<folder> -DFOLDERS=engine,game -P CheckIncludes.cmake
# Fails, listing each offender, when any include does otherwise.
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
if(NOT TREE OR NOT FOLDERS)
  message(FATAL_ERROR "usage: cmake -DTREE=<folder> -DFOLDERS=engine,game -P CheckIncludes.cmake")
endif()

set(offenders "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources RELATIVE "${TREE}" "${TREE}/${folder}/*.h" "${TREE}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    get_filename_component(own "${TREE}/${source}" DIRECTORY)
    file(STRINGS "${TREE}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      math(EXPR checked "${checked} + 1")
      if(header MATCHES "^(engine|game)/" AND NOT header MATCHES "(^|/)\\.\\.?(/|$)")
        continue()
      endif()
      if(NOT header MATCHES "/" AND EXISTS "${own}/${header}")
        continue()
      endif()
      string(APPEND offenders "\n  ${source}: #include \"${header}\"")
    endforeach()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR "includes that pass the wall between the layers (name the header as "
                      "engine/... or game/..., so that the layer tables judge it):${offenders}")
endif()
message(STATUS "${checked} includes, each from the top of the tree or the file's own folder")
