list(APPEND VXOUT_HOST_TEST_SOURCES
  host/stdctrls/edit_test.cpp
  host/stdctrls/panel_test.cpp
  host/stdctrls/menus_test.cpp
)
