# Faults: saves killed at any moment, full disks and unwritable folders, signals and a
# terminal that goes away, for the three programs.
add_library(grid_reliability_support STATIC ${CMAKE_CURRENT_LIST_DIR}/reliability_spawn.cpp)
target_link_libraries(grid_reliability_support PUBLIC grid_e2e_support)

# Saves two puzzles over one name for ever, to be killed mid-save; not a deliverable.
add_executable(reliability_saver ${CMAKE_CURRENT_LIST_DIR}/reliability_saver.cpp)
target_link_libraries(reliability_saver PRIVATE grid_common)

grid_e2e_test(reliability_kill_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_kill_e2e_test.cpp
              PROGRAMS reliability_saver)
target_link_libraries(reliability_kill_e2e_tests PRIVATE grid_reliability_support grid_common)

grid_e2e_test(reliability_files_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_files_e2e_test.cpp
              PROGRAMS gridmake gridrate)
target_link_libraries(reliability_files_e2e_tests PRIVATE grid_reliability_support grid_gridpad)

grid_e2e_test(reliability_signals_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_signals_e2e_test.cpp
              PROGRAMS gridmake gridrate gridpad)
target_link_libraries(reliability_signals_e2e_tests PRIVATE grid_reliability_support grid_e2e_x)

grid_e2e_test(reliability_streams_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_streams_e2e_test.cpp
              PROGRAMS gridmake gridrate)
target_link_libraries(reliability_streams_e2e_tests PRIVATE grid_reliability_support)
