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
  # The workshop's tests are named apart from the trade program's.
  set(prefix "")
  if(dir MATCHES "^zuzaro/")
    set(prefix "zuzaro.")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${prefix}"
    PROPERTIES FIXTURES_REQUIRED postgres
               ENVIRONMENT "ROBNO_PG_INFO=${ROBNO_PG_INFO}")
endfunction()

# robno_qtest(DIR DEPS...): one Qt Test program per tst_*.cpp in DIR.
function(robno_qtest dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    if(dir MATCHES "^zuzaro/")  # apart from the trade program's form of the same name
      set(name zuzaro_${name})
    endif()
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARGN} testsupport Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED postgres
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screen.json;ROBNO_PG_INFO=${ROBNO_PG_INFO}")
  endforeach()
endfunction()

# robno_layouts(SOURCE_DIR TARGET_DIR): target "layouts" keeps a copy of every
# print layout (SOURCE_DIR/*.html, and the workshop's in SOURCE_DIR/zuzaro/)
# in TARGET_DIR, folders kept.
function(robno_layouts source target)
  file(GLOB_RECURSE layouts CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.html)
  set(copies)
  foreach(layout IN LISTS layouts)
    add_custom_command(OUTPUT ${target}/${layout}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source}/${layout} ${target}/${layout}
      DEPENDS ${source}/${layout} VERBATIM)
    list(APPEND copies ${target}/${layout})
  endforeach()
  add_custom_target(layouts ALL DEPENDS ${copies})
endfunction()

# robno_forbid_link(TARGET FORBIDDEN): configuring fails when TARGET links
# FORBIDDEN, directly or through any library it links.
function(robno_forbid_link target forbidden)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
    endif()
    set(links)
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:X> and the like name X; other generator expressions are kept whole.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      string(REGEX REPLACE "^::@\\(.*\\)$" "" link "${link}")
      if(link STREQUAL forbidden)
        message(FATAL_ERROR "${target} links ${forbidden} (through ${current})")
      endif()
      if(TARGET ${link})
        get_target_property(real ${link} ALIASED_TARGET)
        if(real STREQUAL forbidden)
          message(FATAL_ERROR "${target} links ${forbidden} (through ${current})")
        endif()
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
endfunction()

# robno_forbid_includes(DIR PATTERN): configuring fails when a source in DIR
# (or its subfolders) includes a header whose path matches the regular
# expression PATTERN.
function(robno_forbid_includes dir pattern)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "[\"<](${pattern})")
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${shown}: its layer may not ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()
