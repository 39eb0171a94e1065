# The Debian package as a user installs it: built from a release configuration of this
# source tree in the test's own folder (so the package never depends on the sanitizers of
# the build running the tests), unpacked into a scratch root and checked from outside.
add_test(NAME package_deb
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/package_scratch ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
set_tests_properties(package_deb PROPERTIES LABELS package TIMEOUT 900)
