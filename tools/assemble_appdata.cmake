cmake_minimum_required(VERSION 3.25)
# Assembles the working folder DST from SRC and from GENERATED, the files made at build time
# (the EEPROM image, the stitch library, the designs, the UI's fonts and archives), and packs
# the archives of the script, chart and stitch folders.
#
# The program's stored data and import files are copied once: files copied are listed in
# DST/.assembled and not copied again. The program consumes its import files (catalogue,
# parameter groups) into its archives, and a copy after a rebuild would import the authored
# values over the stored ones; the EEPROM image and the designs on the devices are written by the
# program and its user.
# Its resources, which it only reads, follow their sources instead: the archives (".zip", never
# written through a device or a host) and the UI's font files are copied again, or packed again,
# whenever their sources changed, so a rebuilt folder shows the pictures built.
set(resource "(^|/)(ui_font_[^/]*\\.bin|[^/]*\\.zip)$")
file(MAKE_DIRECTORY ${DST})
set(done_list ${DST}/.assembled)
set(done "")
if(EXISTS ${done_list})
  file(STRINGS ${done_list} done)
endif()
foreach(from ${SRC} ${GENERATED})
  file(GLOB_RECURSE files RELATIVE ${from} ${from}/*)
  foreach(f ${files})
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    if(f MATCHES "${resource}")
      file(MAKE_DIRECTORY ${dir})
      file(COPY_FILE ${from}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
      continue()
    endif()
    if(f IN_LIST done)
      continue()
    endif()
    if(NOT EXISTS ${DST}/${f})
      file(MAKE_DIRECTORY ${dir})
      file(COPY_FILE ${from}/${f} ${DST}/${f})
    endif()
    file(APPEND ${done_list} "${f}\n")
    list(APPEND done ${f})
  endforeach()
endforeach()

# Packs the files of folder that match the globs, sorted, as the members of archive, when the
# archive is missing or older than the folder (a member added or removed) or one of its members.
function(pack_archive folder archive)
  if(NOT DEFINED ${folder})
    return()
  endif()
  set(globs "")
  foreach(glob ${ARGN})
    list(APPEND globs ${${folder}}/${glob})
  endforeach()
  file(GLOB members RELATIVE ${${folder}} ${globs})
  list(SORT members)
  set(stale FALSE)
  foreach(source ${${folder}} ${members})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${${folder}}/${source})
    endif()
    if(${source} IS_NEWER_THAN ${DST}/${archive})
      set(stale TRUE)
    endif()
  endforeach()
  if(NOT stale)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${DST}/${archive} --format=zip ${members}
                  WORKING_DIRECTORY ${${folder}} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make ${archive}")
  endif()
endfunction()

# The start-up scripts, read from "startupscripts.zip"; the embroidery scripts (the module
# connection check and what it starts); the thread, paint and stone charts of the embroidery
# screen; the "Practical" stitches; the add-on device's application scripts (the archive belongs
# to the add-on device "vn"); the service scripts, one per service sub-mode and named after it,
# and the debug list's scripts with their pictures.
pack_archive(SCRIPTS startupscripts.zip *.xml)
pack_archive(EMBROIDERY embroideryscripts.zip *.xml)
pack_archive(CHARTS EmbroideryThreadCharts.zip *.tch *.pch *.sch)
pack_archive(PRACTICAL Practical.zip *.xml)
pack_archive(VNSCRIPTS vnscripts.zip *.xml)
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
