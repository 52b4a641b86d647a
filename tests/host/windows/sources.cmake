list(APPEND VXOUT_HOST_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/harness.h
  ${CMAKE_CURRENT_LIST_DIR}/harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hooks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursorresource_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../backend/headless_test.cpp
)
