# Reports every include in SRC that runs against the layers (docs/ARCHITECTURE.md)
# and fails when there is one:
#   cmake -DSRC=<src folder> [-DEXPECT=<file>] -P CheckLayers.cmake
# With EXPECT, the check passes only when it reports exactly the lines of that
# file (the check's own test runs it so on a tree with known faults).
#
# Layers from the bottom; the folders of one layer include each other freely.
set(layers
  "runtime"
  "engine world tasks config"
  "save"
  "screens"
  "app"
  "scenes"
  "frontend")
set(layer_names runtime core save screens app scenes frontend)

# Headers of the platform below the runtime, which no layer above it includes,
# and the ones the front-end may include all the same (its window and what it
# asks the X server, its script file).
set(platform_headers
  "^(SDL[^/]*\\.h|SDL2/.*|cairo.*|pango/.*|glib.*|gio/.*|gobject/.*|filesystem|experimental/filesystem|fstream|dirent\\.h|unistd\\.h|fcntl\\.h|spawn\\.h|poll\\.h|netdb\\.h|pwd\\.h|sys/.*|arpa/.*|netinet/.*|curl/.*|X11/.*)$")
set(frontend_allows "^(SDL[^/]*\\.h|SDL2/.*|X11/.*|fstream)$")

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "CheckLayers: SRC must name the src folder (got \"${SRC}\")")
endif()

set(index 0)
foreach(folders IN LISTS layers)
  separate_arguments(folders)
  list(GET layer_names ${index} name)
  foreach(folder IN LISTS folders)
    set(layer_of_${folder} ${index})
    set(name_of_${folder} ${name})
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()

set(problems)
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.cc")
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED layer_of_${folder} OR file STREQUAL folder)
    list(APPEND problems "src/${file}: lies in no layer (place its folder in the layer order)")
    continue()
  endif()
  set(own ${layer_of_${folder}})
  file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "\\.\\.")
        list(APPEND problems "src/${file}: \"${header}\" climbs out of its folder (name headers from src/)")
      else()
        string(REGEX MATCH "^[^/]+" target "${header}")
        if(DEFINED layer_of_${target} AND layer_of_${target} GREATER own)
          list(APPEND problems
            "src/${file}: \"${header}\" is in ${name_of_${target}}, above ${name_of_${folder}}")
        endif()
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(header "${CMAKE_MATCH_1}")
      if(own GREATER 0 AND header MATCHES "${platform_headers}"
         AND NOT (folder STREQUAL "frontend" AND header MATCHES "${frontend_allows}"))
        list(APPEND problems "src/${file}: <${header}> belongs to the runtime only")
      endif()
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  file(STRINGS "${EXPECT}" expected)
  if(NOT problems STREQUAL expected)
    string(REPLACE ";" "\n  " got "${problems}")
    string(REPLACE ";" "\n  " want "${expected}")
    message(FATAL_ERROR "CheckLayers: reported\n  ${got}\nexpected\n  ${want}")
  endif()
  message(STATUS "CheckLayers: every fault of the tree was found")
elseif(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "CheckLayers: ${count} problem(s) with the layers, see docs/ARCHITECTURE.md")
else()
  list(LENGTH files count)
  message(STATUS "CheckLayers: ${count} files, every include runs down the layers")
endif()
