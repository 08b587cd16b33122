# Every sound of the game, made at build time by make_sound.sh into
# ${SUGARTIDE_GENERATED_DIR}/Resources/Sounds/<clip>.ogg: effects by sox, words by
# Festival, laughs and the cry by vocalise.py, music and stings by compose.py played
# through FluidSynth, every level set by sugartide-loudness.
# One command per clip, so they build in parallel and only the touched ones rebuild.

function(sugartide_audio_tool var program package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "The sound clips need ${program}, which was not found. "
      "Install the Debian package ${package}.")
  endif()
endfunction()

function(sugartide_add_audio_clips)
  sugartide_audio_tool(SUGARTIDE_BASH bash bash)
  sugartide_audio_tool(SUGARTIDE_SOX sox sox)
  sugartide_audio_tool(SUGARTIDE_TEXT2WAVE text2wave festival)
  sugartide_audio_tool(SUGARTIDE_FESTIVAL festival festival)
  sugartide_audio_tool(SUGARTIDE_FLUIDSYNTH fluidsynth fluidsynth)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "The music is written by a Python script; install the Debian package python3.")
  endif()
  execute_process(COMMAND ${SUGARTIDE_SOX} -h OUTPUT_VARIABLE sox_help ERROR_QUIET)
  if(NOT sox_help MATCHES "AUDIO FILE FORMATS:[^\n]* vorbis")
    message(FATAL_ERROR "sox (${SUGARTIDE_SOX}) cannot write Ogg Vorbis. "
      "Install the Debian package libsox-fmt-all.")
  endif()
  execute_process(COMMAND ${SUGARTIDE_FESTIVAL} -b "(voice_cmu_us_slt_arctic_hts)"
    RESULT_VARIABLE voice_missing OUTPUT_QUIET ERROR_QUIET)
  if(voice_missing)
    message(FATAL_ERROR "Festival has no cmu_us_slt_arctic_hts voice. "
      "Install the Debian package festvox-us-slt-hts.")
  endif()
  set(SUGARTIDE_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH
    "General MIDI sound font the music is played with")
  if(NOT EXISTS ${SUGARTIDE_SOUNDFONT})
    message(FATAL_ERROR "The music needs the sound font ${SUGARTIDE_SOUNDFONT}. "
      "Install the Debian package fluid-soundfont-gm.")
  endif()

  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(script ${here}/make_sound.sh)
  set(dir ${SUGARTIDE_GENERATED_DIR}/Resources/Sounds)

  # The clip slots of the sound manager, the random cheers, the lucky-spin tick,
  # the level-end firework and the two themes (map_theme for the map, play_theme
  # for the board).
  set(clips
    swap swapBack cookieCrush bomb bombExplode colRowBreaker colRowBreakerExplode
    rainbow rainbowExplode drop coinPay coinAdd UIPopupLevelSkipped waffleExplode
    collectTarget cageExplode gingerbreadExplode gingerbread marshmallowExplode
    collectibleExplode chocolateExplode rockCandyExplode amazing exellent great
    star1 star2 star3 buttonClick UIPopupTarget UIPopupCompleted UIPopupWin
    UIPopupLose UIPopupNoMatches UILevelComplete UILevelCompleteVocal singleBooster
    rowBooster columnBooster rainbowBooster ovenBooster laughClip_01 laughClip_02
    Cry_01 lessMoves fun_vocal_1 fun_vocal_2 fun_vocal_3 fun_vocal_4 fun_vocal_5
    spinTick firework map_theme play_theme)
  set(composed map_theme play_theme UIPopupWin UIPopupLose)
  set(vocalised laughClip_01 laughClip_02 Cry_01)

  set(outputs)
  foreach(clip IN LISTS clips)
    set(out ${dir}/${clip}.ogg)
    set(deps ${script} sugartide-loudness)
    if(clip IN_LIST composed)
      list(APPEND deps ${here}/compose.py)
    elseif(clip IN_LIST vocalised)
      list(APPEND deps ${here}/vocalise.py)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E env SOX=${SUGARTIDE_SOX} TEXT2WAVE=${SUGARTIDE_TEXT2WAVE}
        FLUIDSYNTH=${SUGARTIDE_FLUIDSYNTH} SOUNDFONT=${SUGARTIDE_SOUNDFONT}
        PYTHON=${Python3_EXECUTABLE} LOUDNESS=$<TARGET_FILE:sugartide-loudness>
        ${SUGARTIDE_BASH} ${script} ${clip} ${out}
      DEPENDS ${deps}
      COMMENT "Making sound ${clip}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()

  # The voice and the sound font are in every clip they made: their licences ship
  # beside the sounds (the package's copyright file gathers every *.copyright).
  set(SUGARTIDE_SOUNDFONT_LICENCE /usr/share/doc/fluid-soundfont-gm/copyright CACHE FILEPATH
    "Licence of the sound font the music is played with")
  foreach(licence IN ITEMS "/usr/share/doc/festvox-us-slt-hts/copyright|cmu_us_slt_arctic_hts"
      "${SUGARTIDE_SOUNDFONT_LICENCE}|FluidR3_GM")
    string(REPLACE "|" ";" licence "${licence}")
    list(GET licence 0 from)
    list(GET licence 1 name)
    if(NOT EXISTS ${from})
      message(FATAL_ERROR "The licence ${from} of ${name}, which the sounds are made with, is missing.")
    endif()
    add_custom_command(OUTPUT ${dir}/${name}.copyright
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${dir}/${name}.copyright
      DEPENDS ${from}
      VERBATIM)
    list(APPEND outputs ${dir}/${name}.copyright)
  endforeach()

  add_custom_target(audio_clips DEPENDS ${outputs})
  add_dependencies(generated_assets audio_clips)
endfunction()

sugartide_add_audio_clips()
