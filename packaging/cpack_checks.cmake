# Read by cpack before it packages anything.
if(CPACK_GRID_SANITIZE)
  message(FATAL_ERROR "this build links the sanitizer runtimes and would make a package "
                      "that depends on them; package a release build (make package)")
endif()
