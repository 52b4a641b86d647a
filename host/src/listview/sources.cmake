vxout_host_module(listview
  src/listview/listitems.cpp
  src/listview/listlabeledit.cpp
  src/listview/listscroll.cpp
  src/listview/listview.cpp
)
target_link_libraries(host_listview PUBLIC host_core host_graphics host_windows host_controls host_stdctrls)
