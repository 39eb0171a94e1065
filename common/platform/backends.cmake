# Platform backends: numbers, terminal, pipe and transcript, lifecycle and the text session.
target_sources(grid_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/output_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pipe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transcript.cpp
)

if(GRID_TESTS)
  add_executable(platform_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/numbers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/key_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/transcript_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lifecycle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pipe_keyboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/terminal_output_test.cpp
  )
  # grid_e2e_support for its VT100 reader, which reads back what the terminal output drew.
  target_link_libraries(platform_tests PRIVATE grid_common grid_e2e_support GTest::gtest_main)
  gtest_discover_tests(platform_tests PROPERTIES LABELS unit TIMEOUT ${GRID_UNIT_TIMEOUT})
endif()
