# Helpers shared by every folder.

# Warnings of every library and test program; in CI (CI=true) they fail the
# build. Aggregates filled by their first members ({"VALOR"}) are the usual
# idiom, hence no missing-initializer warning.
set(ORVAN_AVISOS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
if("$ENV{CI}" STREQUAL "true")
  list(APPEND ORVAN_AVISOS -Werror)
endif()

# orvan_library(NAME [DIRS folder...] [DEPS lib...] [EXCLUDE regex...])
#   A static library of every .cpp/.h below the calling folder, or below the
#   named sub-folders of it (globbed, so adding a file needs no edit here).
#   Include root is the source tree, so headers are included as
#   "frame/db/Dados.h".
function(orvan_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;DIRS" ${ARGN})
  set(roots ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIRS)
    list(TRANSFORM ARG_DIRS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE roots)
  endif()
  set(srcs)
  foreach(root IN LISTS roots)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h ${root}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${ORVAN_AVISOS})
endfunction()

# orvan_test(NAME SOURCES... LIBS lib... [DB])
#   A GoogleTest program under ctest. DB marks every test in it with the
#   label "db": the test command runs those again on PostgreSQL.
function(orvan_test name)
  cmake_parse_arguments(ARG "DB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvan_testing ${ARG_LIBS} GTest::gtest GTest::gmock)
  # a program over maintenance may build on the whole-database fixture
  if("maintenance" IN_LIST ARG_LIBS AND TARGET orvan_testing_banco)
    target_link_libraries(${name} PRIVATE orvan_testing_banco)
  endif()
  target_compile_options(${name} PRIVATE ${ORVAN_AVISOS})
  set(labels "unit")
  if(ARG_DB)
    set(labels "db")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}" TIMEOUT 300
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orvan_folder_tests(NAME [DB] LIBS lib...)
#   The *_test.cpp files of the calling folder as the program NAME; with DB
#   every one of them touches the database. Without it, the files named
#   db_*_test.cpp go to a second program, NAME_db, run on both engines.
function(orvan_folder_tests name)
  cmake_parse_arguments(ARG "DB" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_DB)
    orvan_test(${name} SOURCES ${srcs} LIBS ${ARG_LIBS} DB)
    return()
  endif()
  set(db_srcs ${srcs})
  list(FILTER db_srcs INCLUDE REGEX "/db_[^/]*_test\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "/db_[^/]*_test\\.cpp$")
  orvan_test(${name} SOURCES ${srcs} LIBS ${ARG_LIBS})
  if(db_srcs)
    orvan_test(${name}_db SOURCES ${db_srcs} LIBS ${ARG_LIBS} DB)
  endif()
endfunction()
