# The behaviour signature and the pieces the benchmarks share with it. Built in every
# configuration, so the sanitizer build checks the committed value too.
add_library(grid_bench_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/corpus.cpp
)
target_link_libraries(grid_bench_support PUBLIC grid_gridrate grid_generator grid_common)
target_include_directories(grid_bench_support PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(grid_bench_support PRIVATE
  GRID_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")

add_executable(grid_signature ${CMAKE_CURRENT_LIST_DIR}/signature.cpp)
target_link_libraries(grid_signature PRIVATE grid_bench_support grid_gridmake grid_player
                      grid_rater)

if(GRID_TESTS)
  add_test(NAME behaviour_signature
           COMMAND grid_signature --check ${PROJECT_SOURCE_DIR}/tests/data/signature.txt)
  set_tests_properties(behaviour_signature PROPERTIES LABELS signature
                       TIMEOUT ${GRID_SIGNATURE_TIMEOUT})
  # The cube after every single pass, its own value beside the signature proper.
  add_test(NAME behaviour_signature_passes
           COMMAND grid_signature --passes --check
                   ${PROJECT_SOURCE_DIR}/tests/data/pass_signature.txt)
  set_tests_properties(behaviour_signature_passes PROPERTIES LABELS signature
                       TIMEOUT ${GRID_SIGNATURE_TIMEOUT})
endif()
