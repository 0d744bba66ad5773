# The build's generators of headers from the tables in data/: each a library in tools/<name> (its
# reader, which gives each fault of a table as "file:line: reason", and the header's text) and a
# program gen<name> that writes the header only when its text changed (tools/common/textfile.h).
# A package runs one by an add_custom_command on its table; tests link the library.
add_library(gentools INTERFACE)
target_include_directories(gentools INTERFACE ${PROJECT_SOURCE_DIR}/tools/common)

# The parameter catalogue: the tables of PARI::CParamInfo and "pari/paramids.h" (src/system/pari).
add_library(paramcatalog STATIC ${PROJECT_SOURCE_DIR}/tools/paramcatalog/paramcatalog.cpp)
target_include_directories(paramcatalog PUBLIC ${PROJECT_SOURCE_DIR}/tools/paramcatalog)
add_executable(gencatalog ${PROJECT_SOURCE_DIR}/tools/paramcatalog/gencatalog.cpp)
target_link_libraries(gencatalog PRIVATE paramcatalog gentools)

# The simulation frame's controls and marks (src/ui/uicsimkelto2).
add_library(frametable STATIC ${PROJECT_SOURCE_DIR}/tools/frametable/frametable.cpp)
target_include_directories(frametable PUBLIC ${PROJECT_SOURCE_DIR}/tools/frametable)
add_executable(genframetable ${PROJECT_SOURCE_DIR}/tools/frametable/genframetable.cpp)
target_link_libraries(genframetable PRIVATE frametable gentools)

# A table of named numbers, "value,name,meaning" a row: tqx_name_table(<package> <table> <namespace>
# <type> <header>) gives the package "<header>" with enum E<type> and k<type>Names[] (see
# tools/nametable/nametable.h).
add_library(nametable STATIC ${PROJECT_SOURCE_DIR}/tools/nametable/nametable.cpp)
target_include_directories(nametable PUBLIC ${PROJECT_SOURCE_DIR}/tools/nametable)
add_executable(gennametable ${PROJECT_SOURCE_DIR}/tools/nametable/gennametable.cpp)
target_link_libraries(gennametable PRIVATE nametable gentools)

function(tqx_name_table package table space type header)
  set(root ${PROJECT_BINARY_DIR}/generated/${package}names)
  get_filename_component(folder ${root}/${header} DIRECTORY)
  add_custom_command(
    OUTPUT ${root}/${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND gennametable ${table} ${root}/${header} ${space} ${type}
    DEPENDS gennametable ${table}
    COMMENT "Generating ${header} from its table"
    VERBATIM)
  target_sources(${package} PRIVATE ${root}/${header})
  target_include_directories(${package} PUBLIC ${root})
endfunction()
