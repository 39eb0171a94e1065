# gridmake and gridrate on terminals of 80x25 and 80x24: no screen writes the bottom row.
grid_e2e_test(terminal_rows_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/terminal_rows_e2e_test.cpp
              PROGRAMS gridmake gridrate)
