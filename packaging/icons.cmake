# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's icon as PNG renderings of its SVG, made at build time with
# rsvg-convert: installed into the hicolor theme beside the SVG. The sizes
# that title bars and task bars show are also built into the program as its
# window icon, turned into pixels by icon_pixels so that the program decodes
# no image at start; the larger ones (menus, launchers) come from the theme
# through the desktop file. Every window hands its icon to the window system
# as pixels, copied several times on the way: the 128- and 256-pixel
# renderings would take ten times the memory and time of the others.
set(PROGRAM_ICON_SIZES 16 24 32 48 64 128 256)
set(WINDOW_ICON_SIZES 16 24 32 48 64)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

add_executable(icon_pixels ${CMAKE_CURRENT_LIST_DIR}/icon_pixels.cpp)
target_link_libraries(icon_pixels PRIVATE Qt6::Gui)

# add_program_icon(PROGRAM): called where the program's target is made;
# links PROGRAM_icon into it.
function(add_program_icon program)
  set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${program}.svg)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(renderings "")
  set(pngs "")
  set(all_pngs "")
  foreach(size IN LISTS PROGRAM_ICON_SIZES)
    set(png ${dir}/${size}x${size}/${program}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio --output=${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Icon of ${program}, ${size} pixels"
      VERBATIM)
    list(APPEND all_pngs ${png})
    if(size IN_LIST WINDOW_ICON_SIZES)
      list(APPEND renderings ${size}=${png})
      list(APPEND pngs ${png})
    endif()
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  set(pixels ${dir}/${program}_icon_pixels.cpp)
  add_custom_command(OUTPUT ${pixels}
    COMMAND icon_pixels ${pixels} ${renderings}
    DEPENDS icon_pixels ${pngs}
    COMMENT "Window icon of ${program} as pixels"
    VERBATIM)
  # Every rendering is made with the program, also those it does not build in.
  add_custom_target(${program}_icon_renderings ALL DEPENDS ${all_pngs})
  # Its own object library, so that every executable made of the program
  # (the start-up benchmark's too) registers the same icon.
  add_library(${program}_icon OBJECT ${pixels})
  # The renderings first, so that the two targets never make one PNG at once.
  add_dependencies(${program}_icon ${program}_icon_renderings)
  target_link_libraries(${program}_icon PRIVATE frame)
  target_link_libraries(${program} PRIVATE ${program}_icon)
endfunction()
