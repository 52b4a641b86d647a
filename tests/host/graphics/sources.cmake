list(APPEND VXOUT_HOST_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pixel_helpers.h
  ${CMAKE_CURRENT_LIST_DIR}/region_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitives_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edges_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textblend_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colorscheme_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surfacepool_test.cpp
)
