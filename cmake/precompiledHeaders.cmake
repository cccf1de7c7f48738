# Precompiled headers. The Qt, standard-library and GoogleTest headers that nearly every source
# includes make up most of each file's compile time; they are parsed once for each of four groups
# of targets, in a small target of the group's own, and every other target of the group reuses
# that result. A group's targets build with the same flags (a precompiled header is only used
# with the flags it was made with; -Winvalid-pch says when one is not). The headers each source
# includes stay as they are: the build without precompiled headers
# (-DCHINGIN_PRECOMPILED_HEADERS=OFF) checks that every file includes what it uses.

# The engines: no widgets.
set(CHINGIN_ENGINE_HEADERS
  <algorithm> <array> <functional> <map> <memory> <optional> <utility> <vector>
  <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QRegularExpression> <QSet> <QSqlDatabase>
  <QSqlError> <QSqlQuery> <QSqlRecord> <QString> <QStringList> <QVariant> <QVariantList> <QVector>)
# The screens: the engines' headers and those of the widgets most forms use.
set(CHINGIN_SCREENS_HEADERS ${CHINGIN_ENGINE_HEADERS}
  <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QFrame> <QGroupBox>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QRadioButton>
  <QStandardItemModel> <QTableView> <QTableWidget> <QToolButton> <QVBoxLayout> <QWidget>)
# The tests add GoogleTest and the printers of test values that every test source sees first
# (tests/fixtures/printers.h). QtTest stays out: its headers read the test target's own folder
# names, which differ from target to target.
set(CHINGIN_TEST_HEADERS ${PROJECT_SOURCE_DIR}/tests/fixtures/printers.h <gtest/gtest.h> <QTemporaryDir>)

# Makes the precompiled headers of a group in a target of its own, linking what the group links.
function(add_precompiled_headers name)
  cmake_parse_arguments(PCH "" "" "LINKS;HEADERS" ${ARGN})
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiledHeaders.cpp)
  target_link_libraries(${name} PRIVATE ${PCH_LINKS})
  target_precompile_headers(${name} PRIVATE ${PCH_HEADERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

if(CHINGIN_PRECOMPILED_HEADERS)
  add_precompiled_headers(pch_engine LINKS Qt6::Core Qt6::Gui Qt6::Sql HEADERS ${CHINGIN_ENGINE_HEADERS})
  add_precompiled_headers(pch_screens
    LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Charts Qt6::Sql HEADERS ${CHINGIN_SCREENS_HEADERS})
endif()

# Has the target use the precompiled headers of its group: engine, screens, tests or
# screen_tests (nothing when they are off).
function(use_precompiled_headers target group)
  if(CHINGIN_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM pch_${group})
  endif()
endfunction()
