list(APPEND VXOUT_HOST_TEST_SOURCES
  host/core/test_components.cpp
  host/core/object_test.cpp
  host/core/component_test.cpp
  host/core/filer_test.cpp
)
