# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's icon as PNG renderings of its SVG, made at build time with
# rsvg-convert: built into the program as a Qt resource (its window icon,
# /icons/PROGRAM/SIZE.png) and installed into the hicolor theme beside the SVG.
set(PROGRAM_ICON_SIZES 16 24 32 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# add_program_icon(PROGRAM): called where the program's target is made;
# links PROGRAM_icon into it.
function(add_program_icon program)
  set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${program}.svg)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(entries "")
  foreach(size IN LISTS PROGRAM_ICON_SIZES)
    set(png ${dir}/${size}x${size}/${program}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Icon of ${program}, ${size} pixels"
      VERBATIM)
    string(APPEND entries "    <file alias=\"${size}.png\">${png}</file>\n")
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  set(qrc ${dir}/${program}_icon.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT
       "<RCC>\n  <qresource prefix=\"/icons/${program}\">\n${entries}  </qresource>\n</RCC>\n")
  qt6_add_resources(icon_sources ${qrc})
  # Its own object library, so that every executable made of the program
  # (the start-up benchmark's too) links the same resource.
  add_library(${program}_icon OBJECT ${icon_sources})
  target_link_libraries(${program}_icon PRIVATE Qt6::Core)
  target_link_libraries(${program} PRIVATE ${program}_icon)
endfunction()
