vxout_host_module(shell
  src/shell/shellexecute.cpp
  src/shell/peicons.cpp
  src/shell/associatedicon.cpp
)
target_link_libraries(host_shell PUBLIC host_core host_graphics host_windows)
target_include_directories(host_shell PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/shell)
