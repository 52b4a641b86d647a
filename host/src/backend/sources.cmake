# Two backends, two modules: the headless one always, the SDL2 one when VXOUT_WITH_SDL is on.
# Only host_backend_sdl needs SDL2, so everything else builds on a machine without it.
vxout_host_module(backend_headless
  src/backend/headless.cpp
)
target_link_libraries(host_backend_headless PUBLIC host_core host_graphics host_windows)

if(VXOUT_WITH_SDL)
  vxout_host_module(backend_sdl
    src/backend/sdl.cpp
  )
  target_link_libraries(host_backend_sdl PUBLIC host_core host_graphics host_windows PRIVATE SDL2::SDL2)
endif()
