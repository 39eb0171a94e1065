# The command line of the three programs: option parsing with the suite's conventions,
# and the batch machinery (ordered threads, progress bar, saving into a folder).
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)

add_library(grid_command_line STATIC
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batch_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stop_signals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batch.cpp
)
target_link_libraries(grid_command_line PUBLIC grid_common CLI11::CLI11 Threads::Threads)
# --version prints the project's version.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/options.cpp PROPERTIES
  COMPILE_DEFINITIONS GRID_VERSION="${PROJECT_VERSION}")

if(GRID_TESTS)
  add_executable(command_line_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/ordered_runner_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/options_test.cpp
  )
  target_link_libraries(command_line_tests PRIVATE grid_command_line grid_test_support
                        GTest::gtest_main)
  gtest_discover_tests(command_line_tests PROPERTIES LABELS unit TIMEOUT ${GRID_UNIT_TIMEOUT})
endif()
