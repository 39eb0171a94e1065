# The three programs' command lines: option errors, seeds, batches and their records.
grid_e2e_test(command_line_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_line_e2e_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/batch_e2e_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/symmetry_e2e_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/command_line_support.cpp
              PROGRAMS gridmake gridrate gridpad)
find_package(nlohmann_json REQUIRED)
# The puzzle file reader reads back what --save wrote; the ratings are checked against
# the engines' own, the solutions with the independent counter.
target_link_libraries(command_line_e2e_tests PRIVATE grid_common grid_generator grid_rater
                      grid_test_support nlohmann_json::nlohmann_json)
target_compile_definitions(command_line_e2e_tests PRIVATE GRID_VERSION="${PROJECT_VERSION}")
