vxout_host_module(windows
  src/windows/manager.cpp
  src/windows/tree.cpp
  src/windows/window.cpp
  src/windows/position.cpp
  src/windows/frame.cpp
  src/windows/paint.cpp
  src/windows/syscolors.cpp
  src/windows/queue.cpp
  src/windows/input.cpp
  src/windows/hooks.cpp
  src/windows/cursors.cpp
  src/windows/timers.cpp
)
target_link_libraries(host_windows PUBLIC host_core host_graphics)
# Its kMaxExtent would clash with window.cpp's in one unity source.
set_source_files_properties(src/windows/position.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
