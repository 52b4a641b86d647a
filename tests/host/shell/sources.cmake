list(APPEND VXOUT_HOST_TEST_SOURCES
  host/shell/shellexecute_test.cpp
  host/shell/icons_test.cpp
  host/shell/associatedicon_test.cpp
)
