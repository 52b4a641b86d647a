vxout_host_module(controls
  src/controls/controltypes.cpp
  src/controls/controlglobals.cpp
  src/controls/control.cpp
  src/controls/wincontrol.cpp
  src/controls/dragdrop.cpp
  src/controls/forms.cpp
  src/controls/menus.cpp
  src/controls/timer.cpp
)
target_link_libraries(host_controls PUBLIC host_core host_graphics host_windows)
target_include_directories(host_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/controls)
