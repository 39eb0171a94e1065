# The reader of puzzles from elsewhere: 81-character lines, text grids and the suite's
# own file, as one stream of records.
target_sources(grid_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/puzzle_lookup.cpp
)

if(GRID_TESTS)
  add_executable(puzzle_formats_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/puzzle_formats_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/puzzle_lookup_test.cpp
  )
  target_link_libraries(puzzle_formats_tests PRIVATE grid_common grid_test_support GTest::gtest_main)
  target_compile_definitions(puzzle_formats_tests PRIVATE
    GRID_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(puzzle_formats_tests PROPERTIES LABELS unit)
endif()
