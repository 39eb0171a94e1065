# The fuzz targets in the everyday build: each replays its kept inputs
# (tests/data/fuzz/<target>/) as a unit test, and a short libFuzzer run of each, in a clang
# build of its own under this build folder, is part of the test suite (label fuzz).
set(grid_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(grid_fuzz_runs puzzle_file_fuzz line_input_fuzz key_loop_fuzz)

foreach(target IN LISTS grid_fuzz_runs)
  add_executable(${target}_replay ${grid_fuzz_dir}/${target}.cpp ${grid_fuzz_dir}/replay_test.cpp
                                  ${grid_fuzz_dir}/scratch_file.cpp)
  target_link_libraries(${target}_replay PRIVATE grid_gridpad GTest::gtest_main)
  target_compile_definitions(${target}_replay PRIVATE
    GRID_FUZZ_INPUTS="${PROJECT_SOURCE_DIR}/tests/data/fuzz/${target}")
  gtest_discover_tests(${target}_replay TEST_PREFIX "${target}."
                       PROPERTIES LABELS unit TIMEOUT ${GRID_UNIT_TIMEOUT})
endforeach()

set(grid_fuzz_build ${CMAKE_BINARY_DIR}/fuzz-clang)
set(GRID_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test suite")
add_test(NAME fuzz_build
         COMMAND ${grid_fuzz_dir}/run_fuzz.sh build ${PROJECT_SOURCE_DIR} ${grid_fuzz_build})
set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP grid_fuzz_targets LABELS fuzz
                     SKIP_RETURN_CODE 77 TIMEOUT 900)
foreach(target IN LISTS grid_fuzz_runs)
  add_test(NAME fuzz_run_${target}
           COMMAND ${grid_fuzz_dir}/run_fuzz.sh run ${PROJECT_SOURCE_DIR} ${grid_fuzz_build}
                   ${target} ${GRID_FUZZ_SECONDS})
  set_tests_properties(fuzz_run_${target} PROPERTIES FIXTURES_REQUIRED grid_fuzz_targets
                       LABELS fuzz SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
