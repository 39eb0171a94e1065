# gridrate --rate --explain through the built program: the path below each record replays
# as a proof, reads back as puzzles, and comes as json too; gridpad's ? in the window on a
# virtual X display, against its snapshot.
grid_e2e_test(explain_e2e_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/explain_e2e_test.cpp
              PROGRAMS gridrate gridpad)
find_package(nlohmann_json REQUIRED)
target_link_libraries(explain_e2e_tests PRIVATE grid_gridrate grid_png grid_e2e_x grid_test_support
                      nlohmann_json::nlohmann_json)
target_compile_definitions(explain_e2e_tests PRIVATE
  GRID_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
