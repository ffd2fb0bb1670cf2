# One static library per layer, each built from the explicit source list in
# its folder's CMakeLists.txt and linked to the layers below it that it uses,
# never to one above (tools/check_layers.sh holds the same order for the
# includes, and the README's "Working on the code" the map).
#
#   nvk_layer(<target> SOURCES <files of the calling folder> [LINKS <libraries>])
#
# Linking alone does not police headers: every layer's library waits for
# nvlayers, which runs the include check, so an include that runs up the
# layers fails the build before anything is compiled.
add_custom_target(nvlayers
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_layers.sh ${CMAKE_SOURCE_DIR}
  COMMENT "Checking the layers' includes (tools/check_layers.sh)"
  VERBATIM)

function(nvk_layer target)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
  list(TRANSFORM LAYER_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(${target} STATIC ${LAYER_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  add_dependencies(${target} nvlayers)
endfunction()

# The sources of layer libraries, for a build that compiles them once more
# with other options (the sanitized tests).
function(nvk_layer_sources out)
  set(sources)
  foreach(target ${ARGN})
    get_target_property(own ${target} SOURCES)
    list(APPEND sources ${own})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
