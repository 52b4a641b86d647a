list(APPEND VXOUT_VXOUT_TEST_SOURCES
  vxout/vxoutconst_test.cpp
)
