# Qt for Windows ships as DLLs beside the executables, where a user can
# replace them as the LGPL asks: Core, Gui and Widgets, the Windows platform
# plugin and the Windows style, in the folders Qt looks for plugins in beside
# the executable. The build tree gets the same layout, so that everything
# built runs from it under Wine; the tests also get Qt Test and the minimal
# platform plugin, which draws without a display.
get_filename_component(QUARN_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set(quarn_qt_shipped bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
                     plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll)
set(quarn_qt_for_tests bin/Qt6Test.dll plugins/platforms/qminimal.dll)

set(quarn_qt_copies)
foreach(file IN LISTS quarn_qt_shipped quarn_qt_for_tests)
  # bin/X.dll goes beside the executable, plugins/<kind>/X.dll into <kind>/.
  string(REGEX REPLACE "^(bin/|plugins/)" "" beside ${file})
  set(copy ${CMAKE_BINARY_DIR}/${beside})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUARN_QT_PREFIX}/${file} ${copy}
    DEPENDS ${QUARN_QT_PREFIX}/${file}
    VERBATIM)
  list(APPEND quarn_qt_copies ${copy})
  if(file IN_LIST quarn_qt_shipped)
    get_filename_component(folder ${beside} DIRECTORY)
    if(folder STREQUAL "")
      set(folder .)
    endif()
    install(FILES ${QUARN_QT_PREFIX}/${file} DESTINATION ${folder})
  endif()
endforeach()

# Qt's plugins (platforms, styles) are linked against the cross compiler's
# C++ runtime as DLLs, where Qt's own DLLs and the executables carry it
# statically: that runtime goes beside the executables, where Windows looks
# for a plugin's DLLs first, with its licence texts.
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE quarn_libstdcxx_dll
  OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
  OUTPUT_VARIABLE quarn_libgcc_dll
  OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(quarn_winpthread_dll libwinpthread-1.dll
  PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin NO_DEFAULT_PATH REQUIRED)
foreach(dll ${quarn_libstdcxx_dll} ${quarn_libgcc_dll} ${quarn_winpthread_dll})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "The MinGW-w64 runtime DLL ${dll} is missing")
  endif()
  get_filename_component(name ${dll} NAME)
  set(copy ${CMAKE_BINARY_DIR}/${name})
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${copy}
    DEPENDS ${dll}
    VERBATIM)
  list(APPEND quarn_qt_copies ${copy})
  install(FILES ${dll} DESTINATION .)
endforeach()
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
        DESTINATION licenses/mingw-w64-runtime RENAME gcc-runtime-copyright.txt)
install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright
        DESTINATION licenses/mingw-w64-runtime RENAME mingw-w64-copyright.txt)

add_custom_target(quarn_qt_runtime ALL DEPENDS ${quarn_qt_copies})

# Qt's licence texts and those of the third-party code built into it, as
# tools/build-qt-windows.sh collected them.
install(DIRECTORY ${QUARN_QT_PREFIX}/licenses/ DESTINATION licenses)
add_dependencies(quarnsoft quarn_qt_runtime)
