# Installs the build into PREFIX, then starts the installed game headless and fails if it
# cannot find its data files there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${PREFIX} failed")
endif()
if(NOT EXISTS ${PREFIX}/share/voltbench/assets/README.md)
  message(FATAL_ERROR "the install put no assets under ${PREFIX}/share/voltbench/assets")
endif()
execute_process(COMMAND ${PREFIX}/bin/voltbench --headless --frames 2 --fresh-data --scene "Game Scene"
                RESULT_VARIABLE ran ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${ran}): ${err}")
endif()
if(err MATCHES "data folder")
  message(FATAL_ERROR "the installed game did not find its data: ${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
