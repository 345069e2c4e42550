# Helpers shared by every folder.
#
# orvan_library(NAME [DEPS lib...] [PUBLIC_LIBS lib...])
#   A static library of every .cpp/.h below the calling folder (globbed, so
#   adding a file needs no edit here). Include root is the source tree, so
#   headers are included as "frame/db/Dados.h".
function(orvan_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# orvan_test(NAME SOURCES... LIBS lib... [DB])
#   A GoogleTest program under ctest. DB marks every test in it with the
#   label "db": the test command runs those again on PostgreSQL.
function(orvan_test name)
  cmake_parse_arguments(ARG "DB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvan_testing ${ARG_LIBS} GTest::gtest GTest::gmock)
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
