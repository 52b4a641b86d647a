vxout_host_module(core
  src/core/object.cpp
  src/core/exceptions.cpp
  src/core/streams.cpp
  src/core/colors.cpp
)
