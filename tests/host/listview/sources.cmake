list(APPEND VXOUT_HOST_TEST_SOURCES
  host/listview/probelist.cpp
  host/listview/listitems_test.cpp
  host/listview/listview_test.cpp
  host/listview/listviewcustomdraw_test.cpp
  host/listview/listviewform_test.cpp
  host/listview/listviewgeometry_test.cpp
  host/listview/listviewkeys_test.cpp
  host/listview/listviewlabeledit_test.cpp
  host/listview/listviewnotify_test.cpp
  host/listview/listviewscroll_test.cpp
  host/listview/listviewselection_test.cpp
)
