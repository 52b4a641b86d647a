vxout_host_module(design
  src/design/componenteditors.cpp
  src/design/designer.cpp
  src/design/listitemseditor.cpp
  src/design/propertyeditors.cpp
  src/design/registry.cpp
)
target_link_libraries(host_design PUBLIC host_core host_graphics host_windows host_controls host_stdctrls host_listview)
