vxout_host_module(backend
  src/backend/headless.cpp
  src/backend/sdl.cpp
)
target_link_libraries(host_backend PUBLIC host_windows)
find_package(SDL2 REQUIRED)
target_link_libraries(host_backend PRIVATE SDL2::SDL2)
