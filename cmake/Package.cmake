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
set(TQX_TEST_ROOT ${PROJECT_SOURCE_DIR}/tests)
# Test folders of these layers are compiled into one program per layer.
set(TQX_TEST_LAYERS base system machine ui)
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
    target_precompile_headers(${name} REUSE_FROM tqx_stdpch)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${P_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES TQX_LAYER ${layer})
  tqx_export_folder(${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# A package of the platform layer that brings libraries a start without a display
# never needs is also built as a module, tqx_<pkg>.so in the programs' folder, loaded
# when first asked for (platform/module.h): its objects with the libraries given. What
# it uses of the other packages it gets from the program that loads it
# (tqx_loads_modules); the app links no module's package. TQX_MODULE_FILE_<pkg> names
# the file.
function(tqx_module package)
  cmake_parse_arguments(M "" "" "LIBS" ${ARGN})
  set(target ${package}_module)
  add_library(${target} MODULE $<TARGET_OBJECTS:${package}>)
  target_link_libraries(${target} PRIVATE ${M_LIBS})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME tqx_${package} PREFIX "" SUFFIX ".so"
                                             LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_property(GLOBAL APPEND PROPERTY TQX_MODULES ${package})
  set(TQX_MODULE_FILE_${package} tqx_${package}.so CACHE INTERNAL "")
endfunction()

# A program that loads the modules: they are built with it, found beside it or where they
# were built (its run path), and given the symbols of the platform layer's namespaces.
function(tqx_loads_modules target)
  get_property(modules GLOBAL PROPERTY TQX_MODULES)
  foreach(module ${modules})
    add_dependencies(${target} ${module}_module)
  endforeach()
  set_target_properties(${target} PROPERTIES BUILD_RPATH "\$ORIGIN;${CMAKE_BINARY_DIR}/bin")
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${PROJECT_SOURCE_DIR}/cmake/moduleexports.list")
endfunction()

# A test program's sources are compiled in unity batches with those of the
# other packages of their layer, into one program per layer (<layer>_tests):
# that halves the compile time of the tests, most of which is spent on the
# headers and templates every test file shares. Each test file keeps its own
# names in the namespace <pkg>_tests. The program still runs as one CTest
# entry <name> per call, in a process of its own that runs only the cases of
# the entry's sources (TQX_TEST_SOURCES names the list; testsupport's main
# filters by it). OWN builds a program of its own instead: for cases that
# need a process set up differently (no service table, a gate that never
# opens again, the program under test as a peer).
function(tqx_test name)
  cmake_parse_arguments(T "OWN" "SHARDS;FOLDER;COST" "DEPS;SOURCES;INCLUDES" ${ARGN})
  # COST: about the seconds the entry runs; CTest starts the costly entries
  # first, so that they do not run alone at the end.
  if(NOT T_COST)
    set(T_COST 1)
  endif()
  if(NOT T_FOLDER)
    set(T_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${T_FOLDER}/*.cpp)
  endif()
  # The packages a test program links follow from what its sources include.
  set(deps ${T_DEPS})
  get_filename_component(folder ${T_FOLDER} NAME)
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
  tqx_test_support_used(support "${srcs}" ${deps})
  file(RELATIVE_PATH rel ${TQX_TEST_ROOT} ${T_FOLDER})
  string(REGEX MATCH "^[^/]+" layer "${rel}")
  if(T_OWN OR NOT layer IN_LIST TQX_TEST_LAYERS)
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${T_INCLUDES})
    tqx_test_program(${name} ${deps})
    set(program ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY TQX_TESTS_${layer}_SOURCES ${srcs})
    set_property(GLOBAL APPEND PROPERTY TQX_TESTS_${layer}_DEPS ${deps})
    set_property(GLOBAL APPEND PROPERTY TQX_TESTS_${layer}_INCLUDES ${T_INCLUDES})
    set(program ${layer}_tests)
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${name}.sources)
    string(REPLACE ";" "\n" lines "${srcs}")
    file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
    string(REPLACE ";" "," support "${support}")
    set(filter "TQX_TEST_SOURCES=${list};TQX_TEST_SUPPORT=${support}")
  endif()
  set(env "TQX_REGISTRY_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry" ${filter})
  # A program whose cases mostly wait (starts of the program itself) may be
  # split into SHARDS entries that CTest runs side by side.
  if(NOT T_SHARDS)
    add_test(NAME ${name} COMMAND ${program})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" COST ${T_COST})
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${program})
    set_tests_properties(${name}_${shard} PROPERTIES
      ENVIRONMENT "TQX_REGISTRY_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}_${shard}.registry;${filter};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}"
      COST ${T_COST})
  endforeach()
endfunction()

# The support parts whose global test environments an entry needs: the
# service table when its sources or the support it links include it, the
# machine controller's group store, the script command environment.
function(tqx_test_support_used out srcs)
  set(used)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending dep)
    if(dep IN_LIST seen OR NOT dep MATCHES "^testsupport_" OR NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep STREQUAL "testsupport_macsupport")
      list(APPEND used macsupport)
    endif()
    get_target_property(dsrcs ${dep} SOURCES)
    get_target_property(ddir ${dep} SOURCE_DIR)
    foreach(src ${dsrcs})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${ddir}/${src})
      endif()
      list(APPEND srcs ${src})
    endforeach()
    get_target_property(links ${dep} LINK_LIBRARIES)
    get_target_property(ilinks ${dep} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${ilinks})
      if(link)
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  # The headers beside the sources count as theirs.
  set(dirs)
  foreach(src ${srcs})
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(dir ${dirs})
    file(GLOB headers ${dir}/*.h)
    list(APPEND srcs ${headers})
  endforeach()
  foreach(src ${srcs})
    if(src MATCHES "cmditestsupport\\.cpp$")
      list(APPEND used cmditestsupport)
    endif()
    if(EXISTS ${src})
      file(STRINGS ${src} hits REGEX "^#include \"support/servicetable\\.h\"")
      if(hits)
        list(APPEND used servicetable)
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES used)
  set(${out} ${used} PARENT_SCOPE)
endfunction()

# True in out when one of the targets links `wanted`, directly or through others.
function(tqx_links_target out wanted)
  set(pending ${ARGN})
  set(seen)
  set(${out} FALSE PARENT_SCOPE)
  while(pending)
    list(POP_FRONT pending dep)
    if(dep IN_LIST seen OR NOT TARGET ${dep})
      continue()
    endif()
    if(dep STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    list(APPEND seen ${dep})
    get_target_property(type ${dep} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${dep} LINK_LIBRARIES)
    endif()
    get_target_property(ilinks ${dep} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${ilinks})
      if(link)
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
endfunction()

# What every test program links and how it is compiled. A program that
# contains the message channels resets them around every case.
function(tqx_test_program target)
  target_link_libraries(${target} PRIVATE ${ARGN} testsupport testsupport_main GTest::gmock)
  tqx_links_target(channels msgi ${ARGN})
  if(channels)
    target_link_libraries(${target} PRIVATE testsupport_messagechannels)
  endif()
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  # A position-dependent program: a layer's program as a position-independent
  # one spent most of every start applying its million relocations.
  target_link_options(${target} PRIVATE -no-pie)
  target_precompile_headers(${target} REUSE_FROM testsupport)
endfunction()

# The layer programs, once every test folder of the layers was added.
function(tqx_test_layer_programs)
  foreach(layer ${TQX_TEST_LAYERS})
    get_property(srcs GLOBAL PROPERTY TQX_TESTS_${layer}_SOURCES)
    if(NOT srcs)
      continue()
    endif()
    get_property(deps GLOBAL PROPERTY TQX_TESTS_${layer}_DEPS)
    get_property(includes GLOBAL PROPERTY TQX_TESTS_${layer}_INCLUDES)
    list(REMOVE_DUPLICATES srcs)
    list(REMOVE_DUPLICATES deps)
    add_executable(${layer}_tests ${srcs})
    target_include_directories(${layer}_tests PRIVATE ${includes})
    tqx_test_program(${layer}_tests ${deps})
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
          tqx_test(${pkg}_tests FOLDER ${child} DEPS ${pkg} SOURCES ${tsrcs})
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Compiles the given sources of the current folder on their own, outside the
# unity batches (file-local names that clash with a neighbour's).
function(tqx_separate)
  # A test folder's files are compiled by its layer's program in tests/.
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${TQX_TEST_ROOT}/")
    list(APPEND dirs ${TQX_TEST_ROOT})
  endif()
  foreach(file ${ARGN})
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} DIRECTORY ${dirs}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# The packages whose own code takes most of the processor time of the tests in a debug build with
# the sanitizers (the kit's drawing, the widgets, the framework's queues and timers, the messages,
# the allocator and the pools, the XML reading): compiled there at -O1, still with every sanitizer
# check and the line tables, the program's starts and the screen tests take over a quarter less
# time (CPU) for under 40 s more compile. Packages whose compile time at -O1 grows more than their
# tests gain (the store, the expressions, the generators' libraries) stay as they are. No other
# build type changes.
set(TQX_HOT_TARGETS peg uif framework msgi seri ossi ossi_alloc platform mmu)

# Called once every target of src/ exists. The hot targets share a precompiled header of their own:
# GCC refuses one compiled without optimisation.
function(tqx_optimise_hot_targets)
  if(NOT TQX_SANITIZE OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  get_target_property(std_headers tqx_stdpch PRECOMPILE_HEADERS)
  get_target_property(std_sources tqx_stdpch SOURCES)
  add_library(tqx_stdpch_hot OBJECT ${std_sources})
  target_precompile_headers(tqx_stdpch_hot PRIVATE ${std_headers})
  target_compile_options(tqx_stdpch_hot PRIVATE -O1)
  foreach(target ${TQX_HOT_TARGETS})
    target_compile_options(${target} PRIVATE -O1)
    get_target_property(pch ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(pch STREQUAL "tqx_stdpch")
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM tqx_stdpch_hot)
      add_dependencies(${target} tqx_stdpch_hot)
    endif()
  endforeach()
endfunction()
