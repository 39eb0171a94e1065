# gridpad as a user meets it: in a window on a virtual X display, keys typed and clicks
# made into it, the window resized and made full screen, and the picture compared with
# the framebuffer that the same keys give in memory; and with no display at all.
grid_e2e_test(gridpad_e2e_tests
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/gridpad_e2e_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/gridpad_desktop_e2e_test.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/gridpad_window.cpp
              PROGRAMS gridpad)
target_link_libraries(gridpad_e2e_tests PRIVATE grid_gridpad grid_e2e_x)
