# Configures the project as on a machine without GoogleTest and Google Benchmark: the editor must
# configure with nothing but its own target, and asking for the tests must then fail.
# Run with: cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=<generator>
#                 -DCXX=<C++ compiler> -P without_test_libraries.cmake
set(hidden -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE)

function(configure dir result_var)
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${hidden} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(output ${output} PARENT_SCOPE)
endfunction()

configure(${WORK}/auto result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without the test libraries failed:\n${output}")
endif()
file(READ ${WORK}/auto/CMakeCache.txt cache)
if(NOT cache MATCHES "MORVANE_TESTS:STRING=AUTO")
  message(FATAL_ERROR "the test suite is not left to the libraries found")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/auto --target help OUTPUT_VARIABLE targets)
if(NOT targets MATCHES "morvane" OR targets MATCHES "_tests" OR targets MATCHES "bench_")
  message(FATAL_ERROR "expected the editor and no test or benchmark targets, got:\n${targets}")
endif()

foreach(option MORVANE_TESTS MORVANE_BENCH)
  configure(${WORK}/${option} result -D${option}=ON)
  if(result EQUAL 0)
    message(FATAL_ERROR "${option}=ON configured without its library")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
