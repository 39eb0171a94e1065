# Installation and the Debian package of the suite: the three programs, their manual
# pages (section 6, games), gridpad's desktop entry and icon. packaging/build-deb.sh
# configures the package's own build: the programs in games/ as Debian's games are
# (CMAKE_INSTALL_BINDIR=games), Debian's hardening flags, and GRID_DEBIAN_PACKAGE=ON for
# the copyright and changelog files of the package.
include(GNUInstallDirs)
option(GRID_DEBIAN_PACKAGE "Install the Debian package's copyright and changelog files" OFF)

install(TARGETS gridmake gridrate gridpad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(GRID_DEBIAN_PACKAGE)
  # What dh_strip does: the compiler's .comment and .note sections say nothing to a user.
  foreach(program IN ITEMS gridmake gridrate gridpad)
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                    --remove-section=.note
                    \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}
                  COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  set(grid_changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${grid_changelog}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${grid_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
  add_custom_target(grid_changelog ALL DEPENDS ${grid_changelog})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${grid_changelog}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gridsuite)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME gridsuite)
endif()

# Manual pages go in compressed, as Debian ships them; -n keeps the bytes free of the
# build's time stamps.
set(grid_man_pages gridmake gridrate gridpad gridsuite)
set(grid_man_outputs)
foreach(page IN LISTS grid_man_pages)
  set(source ${PROJECT_SOURCE_DIR}/man/${page}.6)
  set(output ${PROJECT_BINARY_DIR}/man/${page}.6.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/man/${page}.6
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${page}.6
    DEPENDS ${source}
    VERBATIM)
  list(APPEND grid_man_outputs ${output})
endforeach()
add_custom_target(grid_man_pages ALL DEPENDS ${grid_man_outputs})
install(FILES ${grid_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/gridpad.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gridpad.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)

# The icon is drawn by this tool with gridpad's own board pieces; the PNG is committed so
# that installing needs no extra step (nor libpng). `cmake --build <dir> --target
# gridpad-icon` redraws it after a change to the drawing.
if(TARGET grid_png)
  add_executable(gridpad_icon ${PROJECT_SOURCE_DIR}/packaging/icon/gridpad_icon.cpp)
  target_link_libraries(gridpad_icon PRIVATE grid_gridpad grid_png)
  add_custom_target(gridpad-icon
    COMMAND gridpad_icon ${PROJECT_SOURCE_DIR}/packaging/gridpad.png
    COMMENT "Drawing packaging/gridpad.png")
  if(GRID_TESTS)
    add_test(NAME gridpad_icon_current
             COMMAND gridpad_icon --check ${PROJECT_SOURCE_DIR}/packaging/gridpad.png)
    set_tests_properties(gridpad_icon_current PROPERTIES LABELS unit)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision: the version packaging/changelog names is <version>-<release>.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Grid suite developers <grid-suite@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "generator, rater and interactive board for sudoku puzzles")
# The long description below the summary line; cpack indents it for the control file.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Three programs for 9x9 sudoku (number-place) puzzles: gridmake generates
symmetric puzzles at four levels of difficulty, gridrate builds puzzles by
refutation and rates them in words, and gridpad is a graphical board that
shows the candidates of every cell with twenty-one solving techniques
switched on and off one by one. All three use the same human-style deduction
rules and save puzzles as small rich-text files.")
# What building the package needs from Debian (tools/install-deps.sh installs the same);
# CLI11 and nlohmann-json are header-only, so the package does not depend on them.
set(GRID_BUILD_DEPENDS cmake g++ make pkg-config libsdl2-dev libpng-dev libcli11-dev
    nlohmann-json3-dev)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time dependencies come from the libraries the installed programs really link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A sanitizer build would make the package depend on the sanitizer runtimes.
set(CPACK_GRID_SANITIZE ${GRID_SANITIZE})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack_checks.cmake)
include(CPack)
