list(APPEND VXOUT_VXOUT_TEST_SOURCES
  vxout/vxoutconst_test.cpp
  vxout/vxOutCommon_test.cpp
  host/windows/harness.cpp
  vxout/groupbarfixture.h
  vxout/groupbar_groups_test.cpp
  vxout/groupbar_paint_test.cpp
  vxout/groupbar_switch_test.cpp
  vxout/groupbar_slidepool_test.cpp
  vxout/groupbar_mouse_test.cpp
  vxout/groupbar_edit_test.cpp
  vxout/groupbar_property_test.cpp
  vxout/groupbar_extreme_test.cpp
  vxout/listviewex_test.cpp
  vxout/vertlistview_test.cpp
  vxout/vertlistitem_test.cpp
  vxout/vertlistcolumn_test.cpp
)
