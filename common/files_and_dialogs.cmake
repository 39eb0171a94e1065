# Puzzle files, the file and line-input services, the console dialogs and the handlers.
target_sources(grid_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/platform/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/line_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handlers.cpp
)

if(GRID_TESTS)
  add_executable(files_dialogs_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/line_input_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/puzzle_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/dialogs_test.cpp
  )
  target_link_libraries(files_dialogs_tests PRIVATE grid_common grid_test_support GTest::gtest_main)
  target_compile_definitions(files_dialogs_tests PRIVATE
    GRID_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(files_dialogs_tests PROPERTIES LABELS unit TIMEOUT ${GRID_UNIT_TIMEOUT})
endif()
