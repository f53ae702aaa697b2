# robno_library(NAME DIR DEPS...): a library from every source in DIR (and its
# subfolders); dependencies point one way, so a target links only what is below it.
function(robno_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                             QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# robno_gtest(NAME DIR DEPS...): one GoogleTest program from every *_test.cpp in DIR.
function(robno_gtest name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} testsupport testmain GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES FIXTURES_REQUIRED postgres
               ENVIRONMENT "ROBNO_PG_INFO=${ROBNO_PG_INFO}")
endfunction()

# robno_qtest(DIR DEPS...): one Qt Test program per tst_*.cpp in DIR.
function(robno_qtest dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARGN} testsupport Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED postgres
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ROBNO_PG_INFO=${ROBNO_PG_INFO}")
  endforeach()
endfunction()

# robno_layouts(SOURCE_DIR TARGET_DIR): target "layouts" keeps a copy of every
# print layout (SOURCE_DIR/*.html) in TARGET_DIR.
function(robno_layouts source target)
  file(GLOB layouts CONFIGURE_DEPENDS ${source}/*.html)
  set(copies)
  foreach(layout IN LISTS layouts)
    get_filename_component(name ${layout} NAME)
    add_custom_command(OUTPUT ${target}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${layout} ${target}/${name}
      DEPENDS ${layout} VERBATIM)
    list(APPEND copies ${target}/${name})
  endforeach()
  add_custom_target(layouts ALL DEPENDS ${copies})
endfunction()
