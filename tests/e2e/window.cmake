# The graphics window: a small program that opens it, and a test that runs it under a
# virtual X display, compares a screenshot with the framebuffer and sends it keys.
add_executable(window_demo ${CMAKE_CURRENT_LIST_DIR}/window_demo.cpp)
target_link_libraries(window_demo PRIVATE grid_window grid_png)
grid_e2e_test(window_e2e_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_e2e_test.cpp
              PROGRAMS window_demo)
target_link_libraries(window_e2e_tests PRIVATE grid_e2e_x)
