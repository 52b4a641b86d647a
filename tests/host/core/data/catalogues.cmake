# The test catalogue, compiled by msgfmt at build time in both byte orders; the tests read the
# .mo files from the build tree, so a changed .po needs no rebuild of the test program.
find_program(MSGFMT msgfmt REQUIRED)

set(VXOUT_TEST_CATALOGUE_PO ${CMAKE_CURRENT_LIST_DIR}/vxout-test-de.po)
set(VXOUT_TEST_CATALOGUE_DIR ${CMAKE_CURRENT_BINARY_DIR}/catalogues)
foreach(endianness little big)
  set(mo ${VXOUT_TEST_CATALOGUE_DIR}/vxout-test-de-${endianness}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VXOUT_TEST_CATALOGUE_DIR}
    COMMAND ${MSGFMT} --check --endianness=${endianness} -o ${mo} ${VXOUT_TEST_CATALOGUE_PO}
    DEPENDS ${VXOUT_TEST_CATALOGUE_PO}
    COMMENT "Compiling the ${endianness}-endian test catalogue")
  # Listed as a source so that host_tests depends on it; it is not compiled.
  list(APPEND VXOUT_HOST_TEST_SOURCES ${mo})
endforeach()

get_filename_component(resstrings_test ${CMAKE_CURRENT_LIST_DIR}/../resstrings_test.cpp ABSOLUTE)
set_source_files_properties(${resstrings_test} PROPERTIES
  COMPILE_DEFINITIONS "VXOUT_TEST_CATALOGUE_DIR=\"${VXOUT_TEST_CATALOGUE_DIR}\"")
