# The MinGW-w64 cross build with Qt for Windows: the Qt that
# tools/build-qt-windows.sh built into its cache (or the one named by
# QUARN_QT_WINDOWS), over the project's MinGW-w64 toolchain.
if(DEFINED ENV{QUARN_QT_WINDOWS})
  set(quarn_qt_prefix $ENV{QUARN_QT_WINDOWS})
else()
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../../tools/build-qt-windows.sh --print
    OUTPUT_VARIABLE quarn_qt_prefix
    OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT EXISTS ${quarn_qt_prefix}/lib/cmake/Qt6/qt.toolchain.cmake)
  message(FATAL_ERROR "No Qt for Windows at ${quarn_qt_prefix}: run tools/build-qt-windows.sh")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
include(${quarn_qt_prefix}/lib/cmake/Qt6/qt.toolchain.cmake)
