# velk.exe's icon and version resources. The icon is made from desktop/velk.svg at build time
# (rsvg-convert draws each size, icotool packs them), so the .svg stays the one source of it.
find_program(VELK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELK_ICOTOOL icotool REQUIRED)
enable_language(RC)

set(VELK_SVG ${PROJECT_SOURCE_DIR}/desktop/velk.svg)
set(VELK_ICO ${CMAKE_CURRENT_BINARY_DIR}/velk.ico)
set(VELK_ICON_PNGS)
foreach(size 16 24 32 48 64 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icon/velk-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icon
    COMMAND ${VELK_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${VELK_SVG}
    DEPENDS ${VELK_SVG} VERBATIM)
  list(APPEND VELK_ICON_PNGS ${png})
endforeach()
# Windows takes the large size as a PNG inside the .ico; the small ones as bitmaps.
list(POP_BACK VELK_ICON_PNGS VELK_ICON_LARGE)
add_custom_command(OUTPUT ${VELK_ICO}
  COMMAND ${VELK_ICOTOOL} -c -o ${VELK_ICO} ${VELK_ICON_PNGS} -r ${VELK_ICON_LARGE}
  DEPENDS ${VELK_ICON_PNGS} ${VELK_ICON_LARGE} VERBATIM)

configure_file(${CMAKE_CURRENT_LIST_DIR}/velkinfo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velkinfo.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/velkinfo.rc PROPERTIES
  OBJECT_DEPENDS ${VELK_ICO})
target_sources(velk PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velkinfo.rc)
