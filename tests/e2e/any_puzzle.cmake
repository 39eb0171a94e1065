# Puzzles from anywhere: gridrate --rate, gridpad FILE and --snapshot, through the built
# programs; the snapshot is also compared with the window on a virtual X display.
grid_e2e_test(any_puzzle_e2e_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/any_puzzle_e2e_test.cpp
              PROGRAMS gridrate gridmake gridpad)
find_package(nlohmann_json REQUIRED)
target_link_libraries(any_puzzle_e2e_tests PRIVATE grid_gridrate grid_gridpad grid_e2e_x
                      grid_test_support nlohmann_json::nlohmann_json)
target_compile_definitions(any_puzzle_e2e_tests PRIVATE
  GRID_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
