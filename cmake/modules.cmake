# Each folder of sources becomes one static library. Sources are picked up by glob so that new
# files need no edit here; CONFIGURE_DEPENDS re-runs the glob on every build.
option(VB_WERROR "Treat warnings in the project's own code as errors" OFF)
set(VB_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VB_WERROR)
  # Only our own targets carry these flags; libraries' headers come in as system headers.
  list(APPEND VB_WARNINGS -Werror)
endif()

function(vb_module_multi name dirs)
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARGN})
  if(sources)
    target_compile_options(${name} PRIVATE ${VB_WARNINGS})
  endif()
endfunction()

function(vb_module name dir)
  vb_module_multi(${name} "${dir}" ${ARGN})
endfunction()

# One GoogleTest executable per test folder; every test in it is registered with ctest.
function(vb_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${VB_WARNINGS})
  target_compile_definitions(${name} PRIVATE VB_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # The game starts in the system's language; tests expect the English they were written in,
  # whatever the developer's desktop speaks.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} ENVIRONMENT "LC_ALL=C.UTF-8")
  # Every test carries its program's name; the programs of plain unit tests also carry `unit`,
  # the developer's quick loop (`ctest -L unit`). Drills, screenshots and the SDL platform start
  # the real game or a window. The labels are set once the tests are discovered.
  if(NOT name MATCHES "^(drill|render|platform)_tests$")
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
         "foreach(t IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${name};unit\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()
