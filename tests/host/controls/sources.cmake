list(APPEND VXOUT_HOST_TEST_SOURCES
  host/controls/control_test.cpp
)
