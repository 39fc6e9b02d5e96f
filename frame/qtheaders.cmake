# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's widget headers are most of what the compiler reads for each source on
# Qt (for a window test about 3 of its 6 seconds): the target qtheaders
# parses them once per build into a precompiled header, and
# reuse_qt_headers() hands it to every target that links Qt Widgets.
#
# GCC takes a precompiled header only where the source is compiled with the
# same flags and the same macros as the header was; a macro the using target
# has besides (Qt Test's QT_TESTLIB_LIB and QT_TESTCASE_BUILDDIR, the frame's
# PROGRAM_VERSION) is fine as long as these headers never read it. So
# qtheaders links Qt Widgets and nothing else, and holds no Qt Test header:
# qtest.h reads QT_TESTCASE_BUILDDIR, which differs from test to test. Where
# GCC does not take the header, it reads the headers themselves, as without.
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qtheaders.cpp
  CONTENT "// The precompiled Qt headers' own source: nothing beyond them.\n")
add_library(qtheaders OBJECT ${CMAKE_CURRENT_BINARY_DIR}/qtheaders.cpp)
target_link_libraries(qtheaders PRIVATE Qt6::Widgets)
target_precompile_headers(qtheaders PRIVATE
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector>
  <QAction> <QApplication> <QClipboard> <QElapsedTimer> <QFontDatabase>
  <QFontMetrics> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
  <QLocale> <QMenu> <QMessageBox> <QPainter> <QPixmap> <QPlainTextEdit>
  <QPointer> <QProgressDialog> <QPushButton> <QScreen> <QScrollBar> <QString>
  <QStyle> <QStyleFactory> <QTableWidget> <QTimer> <QWidget> <QWindow>)

# Whether TARGET links Qt Widgets, itself or through the project's own
# libraries it links (the answer in the variable named by RESULT).
function(links_qt_widgets target result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    if(target STREQUAL "Qt6::Widgets")
      set(${result} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  get_target_property(type ${target} TYPE)
  set(libraries)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND libraries ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND libraries ${interface})
  endif()
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    links_qt_widgets(${library} found)
    if(found)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Every target below DIRECTORY (the project's folder unless given) that
# compiles sources and links Qt Widgets compiles them with qtheaders'
# precompiled header. Called once all targets are declared.
function(reuse_qt_headers)
  set(directories ${ARGN})
  if(NOT directories)
    set(directories ${PROJECT_SOURCE_DIR})
  endif()
  foreach(directory IN LISTS directories)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(target STREQUAL "qtheaders" OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      links_qt_widgets(${target} found)
      if(found)
        target_precompile_headers(${target} REUSE_FROM qtheaders)
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    if(subdirectories)
      reuse_qt_headers(${subdirectories})
    endif()
  endforeach()
endfunction()
