cmake_minimum_required(VERSION 3.25)
# Copies every file of SRC into DST that DST does not have yet. Files copied
# once are listed in DST/.assembled and not copied again: the program consumes
# its import files (catalogue, parameter groups) into its archives, and a copy
# after a rebuild would import the authored values over the stored ones.
# GENERATED, when given, holds files made at build time (the EEPROM image),
# assembled the same way.
file(MAKE_DIRECTORY ${DST})
set(done_list ${DST}/.assembled)
set(done "")
if(EXISTS ${done_list})
  file(STRINGS ${done_list} done)
endif()
foreach(from ${SRC} ${GENERATED})
  file(GLOB_RECURSE files RELATIVE ${from} ${from}/*)
  foreach(f ${files})
    if(f IN_LIST done)
      continue()
    endif()
    if(NOT EXISTS ${DST}/${f})
      get_filename_component(dir ${DST}/${f} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(COPY_FILE ${from}/${f} ${DST}/${f})
    endif()
    file(APPEND ${done_list} "${f}\n")
    list(APPEND done ${f})
  endforeach()
endforeach()

# The start-up scripts are read from the archive "startupscripts.zip", made once
# from SCRIPTS like any other assembled file.
if(DEFINED SCRIPTS AND NOT "startupscripts.zip" IN_LIST done AND NOT EXISTS ${DST}/startupscripts.zip)
  file(GLOB scripts RELATIVE ${SCRIPTS} ${SCRIPTS}/*.xml)
  list(SORT scripts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/startupscripts.zip --format=zip ${scripts}
                  WORKING_DIRECTORY ${SCRIPTS} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make startupscripts.zip")
  endif()
  file(APPEND ${done_list} "startupscripts.zip\n")
endif()

# The embroidery scripts (the module connection check and what it starts) are
# the members of "embroideryscripts.zip", made once from EMBROIDERY the same way.
if(DEFINED EMBROIDERY AND NOT "embroideryscripts.zip" IN_LIST done AND NOT EXISTS ${DST}/embroideryscripts.zip)
  file(GLOB scripts RELATIVE ${EMBROIDERY} ${EMBROIDERY}/*.xml)
  list(SORT scripts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/embroideryscripts.zip --format=zip ${scripts}
                  WORKING_DIRECTORY ${EMBROIDERY} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make embroideryscripts.zip")
  endif()
  file(APPEND ${done_list} "embroideryscripts.zip\n")
endif()

# The thread, paint and stone charts of the embroidery screen are the members of
# "EmbroideryThreadCharts.zip", made once from CHARTS the same way.
if(DEFINED CHARTS AND NOT "EmbroideryThreadCharts.zip" IN_LIST done AND NOT EXISTS ${DST}/EmbroideryThreadCharts.zip)
  file(GLOB charts RELATIVE ${CHARTS} ${CHARTS}/*.tch ${CHARTS}/*.pch ${CHARTS}/*.sch)
  list(SORT charts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/EmbroideryThreadCharts.zip --format=zip ${charts}
                  WORKING_DIRECTORY ${CHARTS} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make EmbroideryThreadCharts.zip")
  endif()
  file(APPEND ${done_list} "EmbroideryThreadCharts.zip\n")
endif()

# The "Practical" stitches are the members of "Practical.zip", made once from
# PRACTICAL like the start-up scripts.
if(DEFINED PRACTICAL AND NOT "Practical.zip" IN_LIST done AND NOT EXISTS ${DST}/Practical.zip)
  file(GLOB stitches RELATIVE ${PRACTICAL} ${PRACTICAL}/*.xml)
  list(SORT stitches)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/Practical.zip --format=zip ${stitches}
                  WORKING_DIRECTORY ${PRACTICAL} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make Practical.zip")
  endif()
  file(APPEND ${done_list} "Practical.zip\n")
endif()

# The add-on device's application scripts are the members of "vnscripts.zip"
# (the archive belongs to the add-on device "vn"), made once from VNSCRIPTS.
if(DEFINED VNSCRIPTS AND NOT "vnscripts.zip" IN_LIST done AND NOT EXISTS ${DST}/vnscripts.zip)
  file(GLOB vnscripts RELATIVE ${VNSCRIPTS} ${VNSCRIPTS}/*.xml)
  list(SORT vnscripts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/vnscripts.zip --format=zip ${vnscripts}
                  WORKING_DIRECTORY ${VNSCRIPTS} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make vnscripts.zip")
  endif()
  file(APPEND ${done_list} "vnscripts.zip\n")
endif()

# Packs the files of folder that match the globs as the members of archive, made
# once like any other assembled file.
function(pack_archive folder archive)
  if(NOT DEFINED ${folder} OR "${archive}" IN_LIST done OR EXISTS ${DST}/${archive})
    return()
  endif()
  set(globs "")
  foreach(glob ${ARGN})
    list(APPEND globs ${${folder}}/${glob})
  endforeach()
  file(GLOB members RELATIVE ${${folder}} ${globs})
  list(SORT members)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/${archive} --format=zip ${members}
                  WORKING_DIRECTORY ${${folder}} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make ${archive}")
  endif()
  file(APPEND ${done_list} "${archive}\n")
endfunction()

# The service scripts: one per service sub-mode, named after it, and the debug
# list's scripts with their pictures.
pack_archive(SERVICESCRIPTS servicescriptsstandard.zip *.xml)
pack_archive(DEBUGSCRIPTS servicescripts.zip *.xml *.png)

# The authored and generated import files as built (names ending in an object id), kept apart
# from those the program consumes: the factory data a lost or damaged object is
# restored from. Refreshed on every build; the program only reads them.
file(MAKE_DIRECTORY ${DST}/Factory)
foreach(from ${SRC} ${GENERATED})
  file(GLOB imports RELATIVE ${from} ${from}/*.xml)
  list(FILTER imports INCLUDE REGEX "[0-9]\\.xml$")
  foreach(f ${imports})
    file(COPY_FILE ${from}/${f} ${DST}/Factory/${f} ONLY_IF_DIFFERENT)
  endforeach()
endforeach()
