# gridrate --rate --explain through the built program: the path below each record replays
# as a proof, reads back as puzzles, and comes as json too.
grid_e2e_test(explain_e2e_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/explain_e2e_test.cpp
              PROGRAMS gridrate)
find_package(nlohmann_json REQUIRED)
target_link_libraries(explain_e2e_tests PRIVATE grid_gridrate grid_test_support
                      nlohmann_json::nlohmann_json)
target_compile_definitions(explain_e2e_tests PRIVATE
  GRID_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
