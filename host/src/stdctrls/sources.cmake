vxout_host_module(stdctrls
  src/stdctrls/clipboard.cpp
  src/stdctrls/edit.cpp
  src/stdctrls/panel.cpp
  src/stdctrls/menus.cpp
  src/stdctrls/menuloop.cpp
  src/stdctrls/stdctrls.cpp
)
target_link_libraries(host_stdctrls PUBLIC host_core host_graphics host_windows host_controls)
target_include_directories(host_stdctrls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/stdctrls)
