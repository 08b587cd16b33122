# Board sprites: every SVG under assets/art/ becomes a PNG at the same relative
# path under ${SUGARTIDE_GENERATED_DIR}/Resources/Sprites/. The SVG's own
# width/height give the pixel size, so no size is passed here.
# The SVGs are committed; tools/art/make_svgs.py (a developer tool) rewrites
# them, the build never runs it.

find_program(RSVG_CONVERT_EXECUTABLE rsvg-convert)
if(NOT RSVG_CONVERT_EXECUTABLE)
  message(FATAL_ERROR
    "rsvg-convert not found: it is needed to rasterise the board sprites in assets/art/. "
    "Install it with 'apt-get install librsvg2-bin' (Debian/Ubuntu), or set RSVG_CONVERT_EXECUTABLE.")
endif()

set(SUGARTIDE_ART_DIR "${CMAKE_SOURCE_DIR}/assets/art")
set(SUGARTIDE_SPRITES_DIR "${SUGARTIDE_GENERATED_DIR}/Resources/Sprites")

file(GLOB_RECURSE SUGARTIDE_ART_SVGS CONFIGURE_DEPENDS "${SUGARTIDE_ART_DIR}/*.svg")
if(NOT SUGARTIDE_ART_SVGS)
  message(FATAL_ERROR "No sprite sources found in ${SUGARTIDE_ART_DIR}")
endif()

set(SUGARTIDE_ART_PNGS)
foreach(svg IN LISTS SUGARTIDE_ART_SVGS)
  file(RELATIVE_PATH rel "${SUGARTIDE_ART_DIR}" "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png "${SUGARTIDE_SPRITES_DIR}/${rel_png}")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
    COMMAND "${RSVG_CONVERT_EXECUTABLE}" --format=png --output "${png}" "${svg}"
    DEPENDS "${svg}"
    COMMENT "Sprite ${rel_png}"
    VERBATIM)
  list(APPEND SUGARTIDE_ART_PNGS "${png}")
endforeach()

add_custom_target(art_sprites DEPENDS ${SUGARTIDE_ART_PNGS})
add_dependencies(generated_assets art_sprites)
