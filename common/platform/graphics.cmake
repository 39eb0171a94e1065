# The graphics screen: the framebuffer, its drawing operations, the font and the text layer
# on top (pure, no display needed). The SDL2 window lives in its own library so that only
# gridpad links SDL2.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

add_library(grid_graphics STATIC
  platform/font.cpp
  platform/graphics.cpp
  platform/graphics_path.cpp
  platform/graphics_text.cpp
)
target_link_libraries(grid_graphics PUBLIC grid_common)

# PNG snapshots of the screen: gridpad's --snapshot, the tests and the icon tool.
find_package(PNG REQUIRED)
add_library(grid_png STATIC platform/png.cpp)
target_link_libraries(grid_png PUBLIC grid_graphics PRIVATE PNG::PNG)

add_library(grid_window STATIC
  platform/graphics_session.cpp
  platform/sdl_keys.cpp
  platform/sdl_window.cpp
  platform/sdl_x11.cpp
)
# What SDL leaves undone on an X display (the lost server, pointer-motion reports) calls
# the X libraries that SDL itself loads; only their headers are needed here.
target_link_libraries(grid_window PUBLIC grid_graphics PRIVATE PkgConfig::SDL2 ${CMAKE_DL_LIBS})

if(GRID_TESTS)
  add_executable(graphics_tests
    platform/tests/graphics_drawing_test.cpp
    platform/tests/graphics_path_test.cpp
    platform/tests/graphics_text_test.cpp
    platform/tests/graphics_png_test.cpp
    platform/tests/window_layout_test.cpp
  )
  target_link_libraries(graphics_tests PRIVATE grid_png GTest::gtest_main)
  gtest_discover_tests(graphics_tests PROPERTIES LABELS unit)
endif()
