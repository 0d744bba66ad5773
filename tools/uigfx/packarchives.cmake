cmake_minimum_required(VERSION 3.25)
# Packs the UI's archives into DST: every folder FOLDER/<archive> written by genuigfx, except
# the pictures the program compiles in, becomes DST/ui_<archive>.zip with its files as members
# by bare name. The language archives get the help pages first: PAGES/*.htm in English,
# PAGES/german/*.htm in German. Members are sorted and dated alike, so a build packs the same
# bytes each time.
file(GLOB english_pages ${PAGES}/*.htm)
file(GLOB german_pages ${PAGES}/german/*.htm)
file(COPY ${english_pages} DESTINATION ${FOLDER}/language_english)
file(COPY ${german_pages} DESTINATION ${FOLDER}/language_german)
foreach(archive graphics skin_1 skin_2 language_english language_german)
  file(GLOB members RELATIVE ${FOLDER}/${archive} ${FOLDER}/${archive}/*)
  list(SORT members)
  file(REMOVE ${DST}/ui_${archive}.zip)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/ui_${archive}.zip --format=zip --mtime=2000-01-01
                          ${members}
                  WORKING_DIRECTORY ${FOLDER}/${archive} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make ui_${archive}.zip")
  endif()
endforeach()
