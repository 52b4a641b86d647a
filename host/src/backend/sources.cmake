vxout_host_module(backend
  src/backend/headless.cpp
)
target_link_libraries(host_backend PUBLIC host_windows)
