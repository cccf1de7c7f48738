# Fails the build when an include runs upward through the layers of src/:
#   platform <- company <- personnel, masters, wage/intake <- wage/design <- wage/person
#   <- wage/tables, wage/analysis <- shell
# Two areas of one layer do not include each other. Tests of a folder, the fixtures, the tools
# and the benchmarks follow the layer they belong to.
# Engines never include screens: outside a screens/ folder (and the form tools of tools/forms)
# no file includes a header of a screens/ folder, nor a header of Qt Widgets, of Qt Charts or of
# the print dialogs.
# Every box of several lines of text is the program's own (platform/screens/multiLineBox.h): no
# other file of src/, tools/ or bench/ names Qt's text boxes, QPlainTextEdit or QTextEdit.
# Run with: cmake -DROOT=<source dir> -DQT_HEADERS=<Qt's include dir> -P checkLayers.cmake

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
    # The sample registers its reference dates through the wage intake.
    set(found wage/intake)
  elseif(relpath MATCHES "^bench/")
    set(found shell)
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The Qt modules whose headers only screens include.
set(SCREEN_MODULES QtWidgets QtCharts QtPrintSupport)
set(SCREEN_QT_HEADERS "")
foreach(module ${SCREEN_MODULES})
  if(NOT IS_DIRECTORY "${QT_HEADERS}/${module}")
    message(FATAL_ERROR "No Qt headers of ${module} under QT_HEADERS (${QT_HEADERS})")
  endif()
  file(GLOB names RELATIVE "${QT_HEADERS}/${module}" "${QT_HEADERS}/${module}/Q*")
  list(APPEND SCREEN_QT_HEADERS ${names} ${module})
endforeach()
# QPrinter and QPrinterInfo draw nothing on screen; the dialogs and preview do.
list(REMOVE_ITEM SCREEN_QT_HEADERS QPrinter QPrinterInfo)

# Whether a file may use widgets: it sits in a screens/ folder, or is a form tool.
function(is_screen_file relpath out)
  if(relpath MATCHES "(^|/)screens/" OR relpath MATCHES "^tools/forms/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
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
  is_screen_file("${f}" screen)
  if(NOT screen)
    file(STRINGS "${ROOT}/${f}" system_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(line ${system_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
      string(REGEX REPLACE "^(QtWidgets|QtCharts|QtPrintSupport)/" "" name "${header}")
      list(FIND SCREEN_QT_HEADERS "${name}" pos)
      if(NOT pos EQUAL -1)
        string(APPEND violations "  ${f} (no screen) includes <${header}>\n")
      endif()
    endforeach()
  endif()
  if(NOT f MATCHES "^tests/" AND NOT f MATCHES "^src/platform/screens/multiLineBox\\.")
    file(STRINGS "${ROOT}/${f}" text_boxes REGEX "(^|[^A-Za-z0-9_])Q(Plain)?TextEdit([^A-Za-z0-9_]|$)")
    if(text_boxes)
      string(APPEND violations "  ${f} names Qt's text box, not MultiLineBox (platform/screens/multiLineBox.h)\n")
    endif()
  endif()
  file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(NOT screen AND header MATCHES "(^|/)screens/")
      string(APPEND violations "  ${f} (no screen) includes ${header} (a screen)\n")
    endif()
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
  message(FATAL_ERROR "Includes and names that run against the rules above:\n${violations}")
endif()
