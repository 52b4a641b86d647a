list(APPEND VXOUT_HOST_TEST_SOURCES
  host/controls/control_test.cpp
  host/controls/formharness.h
  host/controls/form_test.cpp
  host/controls/application_test.cpp
  host/controls/exception_test.cpp
  host/controls/overflow_test.cpp
  host/controls/siblings_test.cpp
  host/controls/messages_test.cpp
  host/controls/syscolorchange_test.cpp
)
