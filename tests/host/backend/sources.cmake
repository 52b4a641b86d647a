# The SDL2 backend's tests talk to SDL themselves (to push its events), so they are a program
# of their own instead of part of host_tests; there are none in a build without SDL2.
if(TARGET host_backend_sdl)
  add_executable(sdl_backend_tests ${CMAKE_CURRENT_LIST_DIR}/sdl_test.cpp)
  target_link_libraries(sdl_backend_tests PRIVATE host_backend_sdl host_graphics host_windows
    SDL2::SDL2 GTest::gtest GTest::gtest_main)
  vxout_warnings(sdl_backend_tests)
  gtest_discover_tests(sdl_backend_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/sdl_test.supp:print_suppressions=0")
endif()
