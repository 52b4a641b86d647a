list(APPEND VXOUT_HOST_TEST_SOURCES
  host/design/designfixture.cpp
  host/design/designer_test.cpp
  host/design/editors_test.cpp
  host/design/listitemseditor_test.cpp
  host/design/registry_test.cpp
)
