# One static library per folder of src/: a layer links the layers below it and nothing above.
function(add_layer_library name)
  cmake_parse_arguments(LAYER "" "" "LINKS;SOURCES" ${ARGN})
  add_library(${name} STATIC ${LAYER_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
  add_dependencies(${name} check_layers)
endfunction()
