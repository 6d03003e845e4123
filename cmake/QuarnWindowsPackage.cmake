# QuarnSoft for Windows, as one folder: the two executables, the string
# table, Qt's DLLs and plugins (QuarnWindowsRuntime.cmake), the licence texts
# and README-Windows.txt, side by side. CPack makes of it
# - a portable ZIP, which runs from wherever it is unpacked (a USB stick) and
#   keeps its settings beside itself;
# - an NSIS installer: Program Files, Start-menu entries for QuarnSoft and
#   for QuarnSoft on its simulated sensor, an uninstaller, silent with /S.
#   The uninstaller beside the executable marks the folder as an
#   installation, whose settings go to the user's roaming application data.
# `cpack --preset windows` in build/windows.
install(TARGETS quarnsoft-cli RUNTIME DESTINATION .)
if(TARGET quarnsoft)
  install(TARGETS quarnsoft RUNTIME DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/StringTable.txt
              ${PROJECT_SOURCE_DIR}/resources/windows/README-Windows.txt
        DESTINATION .)

set(CPACK_PACKAGE_NAME QuarnSoft)
set(CPACK_PACKAGE_VENDOR "QuarnSoft")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for Zel radar motion sensors")
set(CPACK_PACKAGE_FILE_NAME QuarnSoft-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY QuarnSoft)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY QuarnSoft)
set(CPACK_PACKAGE_EXECUTABLES quarnsoft QuarnSoft)

set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME QuarnSoft)
set(CPACK_NSIS_DISPLAY_NAME QuarnSoft)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME quarnsoft.exe)
set(CPACK_NSIS_MUI_ICON ${QUARN_ICON_FILE})
set(CPACK_NSIS_MUI_UNIICON ${QUARN_ICON_FILE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(quarn_simulated_link "$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\QuarnSoft (simulated sensor).lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut \\\"${quarn_simulated_link}\\\" \\\"$INSTDIR\\\\quarnsoft.exe\\\" \\\"--simulate\\\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "Delete \\\"$SMPROGRAMS\\\\$MUI_TEMP\\\\QuarnSoft (simulated sensor).lnk\\\"")

set(CPACK_GENERATOR ZIP NSIS)
include(CPack)
