# Fails the build when an include runs upward through the layers of src/:
#   platform <- company <- personnel, masters, wage/intake <- wage/design <- wage/person
#   <- wage/tables, wage/analysis <- shell
# Two areas of one layer do not include each other. Tests of a folder, the fixtures, the tools
# and the benchmarks follow the layer they belong to.
# Run with: cmake -DROOT=<source dir> -P checkLayers.cmake

set(LAYERS platform company personnel masters wage/intake wage/design wage/person wage/tables wage/analysis shell)

# What each layer may include (itself included).
set(ALLOWED_platform      platform)
set(ALLOWED_company       platform company)
set(ALLOWED_personnel     platform company personnel)
set(ALLOWED_masters       platform company masters)
set(ALLOWED_wage/intake   platform company wage/intake)
set(ALLOWED_wage/design   platform company wage/intake wage/design)
set(ALLOWED_wage/person   platform company wage/intake wage/design wage/person)
set(ALLOWED_wage/tables   platform company wage/intake wage/design wage/person wage/tables)
set(ALLOWED_wage/analysis platform company wage/intake wage/design wage/person wage/analysis)
set(ALLOWED_shell         ${LAYERS})

# The layer a header of src/ belongs to ("wage/person/x.h" -> wage/person), empty if none.
function(layer_of_header header out)
  set(found "")
  foreach(layer ${LAYERS})
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${header}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(found "${layer}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The layer whose rules a file follows.
function(layer_of_file relpath out)
  set(found "")
  if(relpath MATCHES "^src/(.*)$")
    layer_of_header("${CMAKE_MATCH_1}" found)
  elseif(relpath MATCHES "^tests/fixtures/")
    set(found company)
  elseif(relpath MATCHES "^tests/(.*)$")
    layer_of_header("${CMAKE_MATCH_1}" found)
  elseif(relpath MATCHES "^tools/samplecompany/")
    set(found company)
  elseif(relpath MATCHES "^bench/")
    set(found shell)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE FILES RELATIVE "${ROOT}"
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp" "${ROOT}/bench/*.cpp")
set(violations "")
foreach(f ${FILES})
  layer_of_file("${f}" own)
  if(own STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    layer_of_header("${header}" target)
    if(target STREQUAL "")
      continue()
    endif()
    list(FIND ALLOWED_${own} "${target}" pos)
    if(pos EQUAL -1)
      string(APPEND violations "  ${f} (${own}) includes ${header} (${target})\n")
    endif()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes that run against the layers:\n${violations}")
endif()
