# The graphics screen: the framebuffer, its drawing operations, the font and the text layer
# on top, and PNG snapshots (pure, no display needed). The SDL2 window lives in its own
# library so that only gridpad links SDL2.
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

add_library(grid_graphics STATIC
  platform/font.cpp
  platform/graphics.cpp
  platform/graphics_path.cpp
  platform/graphics_text.cpp
  platform/png.cpp
)
target_link_libraries(grid_graphics PUBLIC grid_common PRIVATE PNG::PNG)

add_library(grid_window STATIC
  platform/graphics_session.cpp
  platform/sdl_window.cpp
)
target_link_libraries(grid_window PUBLIC grid_graphics PRIVATE PkgConfig::SDL2)

if(GRID_TESTS)
  add_executable(graphics_tests
    platform/tests/graphics_drawing_test.cpp
    platform/tests/graphics_path_test.cpp
    platform/tests/graphics_text_test.cpp
    platform/tests/graphics_png_test.cpp
  )
  target_link_libraries(graphics_tests PRIVATE grid_graphics GTest::gtest_main)
  gtest_discover_tests(graphics_tests PROPERTIES LABELS unit TIMEOUT ${GRID_UNIT_TIMEOUT})
endif()
