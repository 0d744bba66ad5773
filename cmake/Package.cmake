# Conventions for packages, their tests and benchmarks.
#
# A package folder holds a CMakeLists.txt calling tqx_package(NAME DEPS ...);
# every .cpp beside it is compiled into the library target NAME.
# A test folder tests/<layer>/<pkg> may hold a CMakeLists.txt calling
# tqx_test(NAME DEPS ...); without one, its .cpp files form the test
# program <pkg>_tests linked against the package <pkg>.

set(TQX_SRC_ROOT ${PROJECT_SOURCE_DIR}/src)

add_library(tqx_includes INTERFACE)
target_include_directories(tqx_includes INTERFACE
  ${TQX_SRC_ROOT}
  ${TQX_SRC_ROOT}/base
  ${TQX_SRC_ROOT}/services
  ${TQX_SRC_ROOT}/machine
  ${TQX_SRC_ROOT}/ui
  ${PROJECT_BINARY_DIR}/generated)

function(tqx_package name)
  cmake_parse_arguments(P "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(P_SOURCES)
    set(srcs ${P_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC tqx_includes ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
endfunction()

function(tqx_test name)
  cmake_parse_arguments(T "" "" "DEPS;SOURCES" ${ARGN})
  if(T_SOURCES)
    set(srcs ${T_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TQX_REGISTRY_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}.registry")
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
