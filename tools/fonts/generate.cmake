# Interface fonts: a rounded, friendly face from a Debian font package, plus DejaVu
# Sans for the symbols it lacks. Copied into ${SUGARTIDE_GENERATED_DIR}/Resources/Fonts/
# under fixed names, so the game says "Fonts/Rounded" whichever package provided it.

set(SUGARTIDE_ROUNDED_FONT_CANDIDATES
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf   # fonts-comfortaa
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf   # fonts-quicksand
)
set(SUGARTIDE_SYMBOL_FONT_CANDIDATES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf          # fonts-dejavu-core
)

# The licence travels with the font (both rounded faces are under the SIL Open Font
# License; DejaVu has its own free licence).
set(SUGARTIDE_ROUNDED_FONT_LICENCES
  /usr/share/doc/fonts-comfortaa/copyright
  /usr/share/doc/fonts-quicksand/copyright
)

set(SUGARTIDE_ROUNDED_FONT "")
set(SUGARTIDE_ROUNDED_FONT_LICENCE "")
foreach(candidate licence IN ZIP_LISTS SUGARTIDE_ROUNDED_FONT_CANDIDATES SUGARTIDE_ROUNDED_FONT_LICENCES)
  if(EXISTS "${candidate}")
    set(SUGARTIDE_ROUNDED_FONT "${candidate}")
    if(EXISTS "${licence}")
      set(SUGARTIDE_ROUNDED_FONT_LICENCE "${licence}")
    endif()
    break()
  endif()
endforeach()
if(NOT SUGARTIDE_ROUNDED_FONT)
  message(FATAL_ERROR
    "No rounded interface font found (looked for ${SUGARTIDE_ROUNDED_FONT_CANDIDATES}). "
    "Install the Debian package fonts-comfortaa (or fonts-quicksand): apt-get install fonts-comfortaa")
endif()

set(SUGARTIDE_SYMBOL_FONT "")
foreach(candidate IN LISTS SUGARTIDE_SYMBOL_FONT_CANDIDATES)
  if(EXISTS "${candidate}")
    set(SUGARTIDE_SYMBOL_FONT "${candidate}")
    break()
  endif()
endforeach()
if(NOT SUGARTIDE_SYMBOL_FONT)
  message(FATAL_ERROR
    "DejaVu Sans not found (looked for ${SUGARTIDE_SYMBOL_FONT_CANDIDATES}). "
    "Install the Debian package fonts-dejavu-core: apt-get install fonts-dejavu-core")
endif()
set(SUGARTIDE_SYMBOL_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright)
if(NOT EXISTS "${SUGARTIDE_SYMBOL_FONT_LICENCE}")
  message(FATAL_ERROR "The DejaVu licence ${SUGARTIDE_SYMBOL_FONT_LICENCE} is missing: it ships with the font. "
    "Reinstall the Debian package fonts-dejavu-core.")
endif()

set(SUGARTIDE_FONTS_DIR "${SUGARTIDE_GENERATED_DIR}/Resources/Fonts")
set(SUGARTIDE_FONT_LICENCE_COMMAND)
if(SUGARTIDE_ROUNDED_FONT_LICENCE)
  set(SUGARTIDE_FONT_LICENCE_COMMAND
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SUGARTIDE_ROUNDED_FONT_LICENCE}" "${SUGARTIDE_FONTS_DIR}/Rounded.copyright")
endif()
add_custom_command(
  OUTPUT "${SUGARTIDE_FONTS_DIR}/Rounded.ttf" "${SUGARTIDE_FONTS_DIR}/DejaVuSans.ttf" "${SUGARTIDE_FONTS_DIR}/DejaVuSans.copyright"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${SUGARTIDE_FONTS_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SUGARTIDE_ROUNDED_FONT}" "${SUGARTIDE_FONTS_DIR}/Rounded.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SUGARTIDE_SYMBOL_FONT}" "${SUGARTIDE_FONTS_DIR}/DejaVuSans.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${SUGARTIDE_SYMBOL_FONT_LICENCE}" "${SUGARTIDE_FONTS_DIR}/DejaVuSans.copyright"
  ${SUGARTIDE_FONT_LICENCE_COMMAND}
  DEPENDS "${SUGARTIDE_ROUNDED_FONT}" "${SUGARTIDE_SYMBOL_FONT}" "${SUGARTIDE_SYMBOL_FONT_LICENCE}"
  COMMENT "Interface fonts"
  VERBATIM)
add_custom_target(interface_fonts DEPENDS "${SUGARTIDE_FONTS_DIR}/Rounded.ttf" "${SUGARTIDE_FONTS_DIR}/DejaVuSans.ttf")
add_dependencies(generated_assets interface_fonts)
