# Runs one fuzz target for a while on a corpus seeded from the project's scenario scripts:
#   cmake -DFUZZER=... -DSEEDS=dir;dir -DWORK=dir -DSECONDS=n -P run_fuzz.cmake
# VB_FUZZ_SECONDS in the environment makes the run longer (the long form, by hand).
if(DEFINED ENV{VB_FUZZ_SECONDS})
  set(SECONDS $ENV{VB_FUZZ_SECONDS})
endif()
file(MAKE_DIRECTORY ${WORK}/corpus)
foreach(dir IN LISTS SEEDS)
  file(GLOB_RECURSE seeds ${dir}/*.vbs)
  file(COPY ${seeds} DESTINATION ${WORK}/corpus)
endforeach()
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=1024 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
string(REGEX MATCH "[0-9]+$" runs "${runs}")
message(STATUS "fuzzed ${runs} inputs in ${SECONDS} s")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a fault (exit ${result}); the input is kept in ${WORK}:\n${err}")
endif()
