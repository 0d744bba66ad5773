# Conventions for packages, their tests and benchmarks.
#
# src/<layer>/<pkg>/CMakeLists.txt calls tqx_package(<pkg> DEPS ...); every .cpp
# beside it is compiled into the library target <pkg>. Layers, lowest first:
set(TQX_LAYERS platform base system machine ui app)
#
# A package uses only packages of its own layer or lower ones: a DEPS entry of
# a higher layer stops the configuration. Each package exports one include
# root holding just "<pkg>/", so a file can include only the packages its
# target links (directly or through their public dependencies): an include of
# anything else fails to compile with the header named.
#
# tests/<layer>/<pkg> may hold a CMakeLists.txt calling tqx_test(NAME DEPS ...);
# without one, its .cpp files form the test program <pkg>_tests linked against
# the package <pkg>.

set(TQX_SRC_ROOT ${PROJECT_SOURCE_DIR}/src)
set(TQX_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# The layer of the source folder dir (src/<layer>/<pkg> or src/<layer>).
function(tqx_layer_of dir out)
  file(RELATIVE_PATH rel ${TQX_SRC_ROOT} ${dir})
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  list(FIND TQX_LAYERS "${layer}" index)
  if(index LESS 0)
    message(FATAL_ERROR "${dir} lies in no layer (layers: ${TQX_LAYERS})")
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

# Rejects dependencies on packages of a higher layer; called once every
# package exists (tqx_package records each package's dependencies).
function(tqx_check_layers)
  get_property(packages GLOBAL PROPERTY TQX_PACKAGES)
  foreach(name ${packages})
    get_target_property(layer ${name} TQX_LAYER)
    get_property(deps GLOBAL PROPERTY TQX_DEPS_${name})
    foreach(dep ${deps})
      if(TARGET ${dep})
        get_target_property(dep_layer ${dep} TQX_LAYER)
        if(NOT dep_layer STREQUAL "dep_layer-NOTFOUND" AND dep_layer GREATER layer)
          list(GET TQX_LAYERS ${layer} lname)
          list(GET TQX_LAYERS ${dep_layer} dname)
          message(FATAL_ERROR "${name} (layer ${lname}) must not use ${dep} (layer ${dname}): "
                              "a package uses only its own layer and lower ones")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Gives target name the include root "<root>/<name>/" for the folder dir.
function(tqx_export_folder name dir)
  set(root ${TQX_INCLUDE_ROOT}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

function(tqx_package name)
  cmake_parse_arguments(P "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(P_SOURCES)
    set(srcs ${P_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  tqx_layer_of(${CMAKE_CURRENT_SOURCE_DIR} layer)
  set_property(GLOBAL APPEND PROPERTY TQX_PACKAGES ${name})
  set_property(GLOBAL PROPERTY TQX_DEPS_${name} ${P_DEPS} ${P_PRIVATE_DEPS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${P_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES TQX_LAYER ${layer})
  tqx_export_folder(${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

function(tqx_test name)
  cmake_parse_arguments(T "" "SHARDS" "DEPS;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # The packages a test program links follow from what its sources include.
  set(deps ${T_DEPS})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(TARGET ${folder})
    list(APPEND deps ${folder})
  endif()
  foreach(src ${srcs})
    file(STRINGS ${src} includes REGEX "^#include \"[a-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z0-9_]+)/([a-z0-9_]+)\\.h\".*" "\\1;\\2" parts "${line}")
      list(GET parts 0 pkg)
      if(pkg STREQUAL "support")
        list(GET parts 1 file)
        if(TARGET testsupport_${file})
          list(APPEND deps testsupport_${file})
        endif()
      elseif(TARGET ${pkg})
        list(APPEND deps ${pkg})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${deps} testsupport GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_precompile_headers(${name} REUSE_FROM testsupport)
  # One CTest entry per program: the program runs all its cases in one
  # process (starting a sanitized process per case costs more than the cases).
  # A program whose cases mostly wait (starts of the program itself) may be
  # split into SHARDS entries that CTest runs side by side.
  if(NOT T_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "TQX_REGISTRY_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry")
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name})
    set_tests_properties(${name}_${shard} PROPERTIES
      ENVIRONMENT "TQX_REGISTRY_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}_${shard}.registry;GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# Adds every immediate subfolder of the given folders that has a CMakeLists.txt.
function(tqx_add_subfolders)
  foreach(root ${ARGN})
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*)
    list(SORT children)
    foreach(child ${children})
      if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
        add_subdirectory(${child})
      endif()
    endforeach()
  endforeach()
endfunction()

# Test folders without their own CMakeLists.txt: <pkg>_tests from their .cpp files.
function(tqx_add_test_folders)
  foreach(root ${ARGN})
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*)
    list(SORT children)
    foreach(child ${children})
      if(NOT IS_DIRECTORY ${child})
        continue()
      endif()
      if(EXISTS ${child}/CMakeLists.txt)
        add_subdirectory(${child})
      else()
        file(GLOB tsrcs ${child}/*.cpp)
        if(tsrcs)
          get_filename_component(pkg ${child} NAME)
          tqx_test(${pkg}_tests DEPS ${pkg} SOURCES ${tsrcs})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Compiles the given sources of the current folder on their own, outside the
# unity batches (file-local names that clash with a neighbour's).
function(tqx_separate)
  foreach(file ${ARGN})
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
