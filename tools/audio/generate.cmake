# Every sound of the game, synthesised at build time by make_sound.sh with sox and
# espeak-ng into ${SUGARTIDE_GENERATED_DIR}/Resources/Sounds/<clip>.ogg.
# One command per clip, so they build in parallel and only the touched ones rebuild.

function(sugartide_add_audio_clips)
  find_program(SUGARTIDE_SOX sox)
  find_program(SUGARTIDE_ESPEAK espeak-ng)
  find_program(SUGARTIDE_BASH bash)
  if(NOT SUGARTIDE_BASH)
    message(FATAL_ERROR "The sound clips are made by a bash script, and bash was not found.")
  endif()
  if(NOT SUGARTIDE_SOX)
    message(FATAL_ERROR "The sound clips need sox, which was not found. "
      "Install the Debian packages sox and libsox-fmt-all.")
  endif()
  if(NOT SUGARTIDE_ESPEAK)
    message(FATAL_ERROR "The voice clips need espeak-ng, which was not found. "
      "Install the Debian package espeak-ng.")
  endif()
  execute_process(COMMAND ${SUGARTIDE_SOX} -h OUTPUT_VARIABLE sox_help ERROR_QUIET)
  if(NOT sox_help MATCHES "AUDIO FILE FORMATS:[^\n]* vorbis")
    message(FATAL_ERROR "sox (${SUGARTIDE_SOX}) cannot write Ogg Vorbis. "
      "Install the Debian package libsox-fmt-all.")
  endif()

  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make_sound.sh)
  set(notes ${CMAKE_SOURCE_DIR}/assets/audio/music_loop.notes)
  set(dir ${SUGARTIDE_GENERATED_DIR}/Resources/Sounds)

  # The clip slots of the sound manager, the random cheers, the lucky-spin tick and
  # the level-end firework.
  set(clips
    swap swapBack cookieCrush bomb bombExplode colRowBreaker colRowBreakerExplode
    rainbow rainbowExplode drop coinPay coinAdd UIPopupLevelSkipped waffleExplode
    collectTarget cageExplode gingerbreadExplode gingerbread marshmallowExplode
    collectibleExplode chocolateExplode rockCandyExplode amazing exellent great
    star1 star2 star3 buttonClick UIPopupTarget UIPopupCompleted UIPopupWin
    UIPopupLose UIPopupNoMatches UILevelComplete UILevelCompleteVocal singleBooster
    rowBooster columnBooster rainbowBooster ovenBooster laughClip_01 laughClip_02
    Cry_01 lessMoves fun_vocal_1 fun_vocal_2 fun_vocal_3 fun_vocal_4 fun_vocal_5
    spinTick firework)

  set(outputs)
  foreach(clip IN LISTS clips)
    set(out ${dir}/${clip}.ogg)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E env SOX=${SUGARTIDE_SOX} ESPEAK=${SUGARTIDE_ESPEAK}
        ${SUGARTIDE_BASH} ${script} ${clip} ${out}
      DEPENDS ${script}
      COMMENT "Making sound ${clip}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()

  set(out ${dir}/music_loop.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env SOX=${SUGARTIDE_SOX} ESPEAK=${SUGARTIDE_ESPEAK}
      ${SUGARTIDE_BASH} ${script} music_loop ${out} ${notes}
    DEPENDS ${script} ${notes}
    COMMENT "Making the music loop"
    VERBATIM)
  list(APPEND outputs ${out})

  add_custom_target(audio_clips DEPENDS ${outputs})
  add_dependencies(generated_assets audio_clips)
endfunction()

sugartide_add_audio_clips()
