# The Windows executables carry the program's icon (made from the SVG in
# resources/icons with rsvg-convert and icotool) and a version resource with
# the product, its version and what the file is. Nothing on other systems.
set(QUARN_ICON_FILE ${CMAKE_BINARY_DIR}/resources/quarnsoft.ico)

if(WIN32)
  find_program(QUARN_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(QUARN_ICOTOOL icotool REQUIRED)
  set(quarn_icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/quarnsoft.svg)
  set(quarn_icon_pngs)
  foreach(size 16 24 32 48 64 256)
    set(png ${CMAKE_BINARY_DIR}/resources/icon-${size}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${QUARN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${quarn_icon_svg}
      DEPENDS ${quarn_icon_svg}
      VERBATIM)
    list(APPEND quarn_icon_pngs ${png})
  endforeach()
  add_custom_command(
    OUTPUT ${QUARN_ICON_FILE}
    COMMAND ${QUARN_ICOTOOL} -c -o ${QUARN_ICON_FILE} ${quarn_icon_pngs}
    DEPENDS ${quarn_icon_pngs}
    COMMENT "Making the Windows icon"
    VERBATIM)
  add_custom_target(quarn_windows_icon DEPENDS ${QUARN_ICON_FILE})
endif()

# quarn_add_windows_resources(target "what the file is")
function(quarn_add_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(QUARN_TARGET_NAME ${target})
  set(QUARN_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${QUARN_ICON_FILE})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} quarn_windows_icon)
endfunction()
