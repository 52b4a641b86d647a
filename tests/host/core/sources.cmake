list(APPEND VXOUT_HOST_TEST_SOURCES
  host/core/test_components.cpp
  host/core/object_test.cpp
  host/core/properties_test.cpp
  host/core/component_test.cpp
  host/core/filer_test.cpp
  host/core/format_test.cpp
  host/core/resstrings_test.cpp
  host/core/lists_test.cpp
  host/core/units_test.cpp
  host/core/streams_test.cpp
  host/core/sysutils_test.cpp
)
include(host/core/data/catalogues.cmake)
