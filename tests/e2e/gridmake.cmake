# gridmake as a user meets it: through pipes and on a pseudo-terminal.
grid_e2e_test(gridmake_e2e_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/gridmake_e2e_test.cpp
              PROGRAMS gridmake)
