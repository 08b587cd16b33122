# Writes the package's copyright file: our own notice (HEADER, configured), then
# every third-party licence found in the resource trees (ROOTS, separated by '|').
# A build step that ships someone else's work puts "<name>.copyright" beside it,
# so a new generator's licences come along without a change here.
# cmake -DHEADER=... -DROOTS=a|b -DOUT=... -P copyright.cmake
file(READ "${HEADER}" text)
string(REPLACE "|" ";" roots "${ROOTS}")
set(listed "")
foreach(root IN LISTS roots)
  file(GLOB_RECURSE licences RELATIVE "${root}" "${root}/*.copyright")
  list(SORT licences)
  foreach(licence IN LISTS licences)
    file(READ "${root}/${licence}" body)
    string(APPEND listed "\n- Resources/${licence}")
    string(APPEND text "\n\n==============================================================================\n"
      "Resources/${licence}\n"
      "==============================================================================\n\n${body}")
  endforeach()
endforeach()
if(listed STREQUAL "")
  message(FATAL_ERROR "No licence files (*.copyright) found under ${ROOTS}: the fonts' licences must ship")
endif()
string(REPLACE "%LISTED%" "${listed}" text "${text}")
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
