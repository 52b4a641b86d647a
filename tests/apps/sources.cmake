if(TARGET vxdemo_app)
  add_executable(demo_tests apps/demo_test.cpp apps/demoicons_test.cpp apps/mainform_test.cpp)
  target_link_libraries(demo_tests PRIVATE vxdemo_app GTest::gtest GTest::gtest_main)
  target_compile_definitions(demo_tests PRIVATE
                             VXOUT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/apps/data")
  vxout_warnings(demo_tests)
  # Without a display named, vxdemo runs headless in-process instead of opening a window and
  # waiting for it to be closed; the caller's colour scheme does not reach it.
  gtest_discover_tests(demo_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=;VXOUT_COLORS=")

  add_executable(examples_tests apps/examples_test.cpp)
  target_link_libraries(examples_tests PRIVATE vxdemo_app GTest::gtest GTest::gtest_main)
  target_compile_definitions(examples_tests PRIVATE
                             VXOUT_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  vxout_warnings(examples_tests)
  gtest_discover_tests(examples_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=;VXOUT_COLORS=")
endif()

# vxdesign's windows in-process on the headless screen; the files it saves are read back by
# vxdemo --check.
if(TARGET vxdesign_app AND TARGET vxdemo)
  add_executable(designer_tests apps/designerfixture.cpp apps/designer_file_test.cpp
                 apps/designer_form_test.cpp apps/designer_propertygrid_test.cpp
                 apps/designer_script_test.cpp apps/designer_verbs_test.cpp
                 host/windows/harness.cpp)
  target_link_libraries(designer_tests PRIVATE vxdesign_app GTest::gtest GTest::gtest_main)
  target_include_directories(designer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(designer_tests PRIVATE VXOUT_VXDEMO="$<TARGET_FILE:vxdemo>"
                             VXOUT_VXDESIGN="$<TARGET_FILE:vxdesign>")
  add_dependencies(designer_tests vxdemo vxdesign)
  vxout_warnings(designer_tests)
  gtest_discover_tests(designer_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
endif()

# docs/components as scripts/make-docs.sh makes it from the examples' forms and scripts.
if(TARGET vxdemo)
  add_executable(docs_tests apps/docs_test.cpp)
  target_link_libraries(docs_tests PRIVATE host_graphics GTest::gtest GTest::gtest_main)
  target_compile_definitions(docs_tests PRIVATE
                             VXOUT_DOCS_DIR="${PROJECT_SOURCE_DIR}/docs/components"
                             VXOUT_MAKE_DOCS="${PROJECT_SOURCE_DIR}/scripts/make-docs.sh"
                             VXOUT_VXDEMO="$<TARGET_FILE:vxdemo>")
  add_dependencies(docs_tests vxdemo)
  vxout_warnings(docs_tests)
  gtest_discover_tests(docs_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=" TIMEOUT 300)
endif()

# scripts/run-demo.sh and scripts/test.sh in a scratch tree with stand-in build tools.
if(TARGET vxdemo)
  add_test(NAME scripts_paths_and_jobs
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/apps/scripts_test.sh ${PROJECT_SOURCE_DIR}
                   $<TARGET_FILE:vxdemo>)
  set_tests_properties(scripts_paths_and_jobs PROPERTIES TIMEOUT 60)
endif()

# vxdemo as a desktop program under Xvfb, driven with real X input; skipped (77) without the
# X tools. A build without SDL2 has no desktop windows to test.
if(TARGET vxdemo AND TARGET host_backend_sdl)
  find_package(X11)
  set(vxout_desktop_test ${CMAKE_CURRENT_SOURCE_DIR}/apps/desktop_test.sh)
  if(X11_FOUND)
    add_executable(x11_close apps/x11_close.cpp)
    target_link_libraries(x11_close PRIVATE X11::X11)
    vxout_warnings(x11_close)
    add_test(NAME vxdemo_desktop_input
             COMMAND bash ${vxout_desktop_test} input $<TARGET_FILE:vxdemo> $<TARGET_FILE:x11_close>)
    set_tests_properties(vxdemo_desktop_input PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endif()
  add_test(NAME vxdemo_desktop_idle
           COMMAND bash ${vxout_desktop_test} idle $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_idle PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_scaled
           COMMAND bash ${vxout_desktop_test} scaled $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_scaled PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_slide
           COMMAND bash ${vxout_desktop_test} slide $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_slide PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_menu
           COMMAND bash ${vxout_desktop_test} menu $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_menu PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
  add_test(NAME vxdemo_desktop_list
           COMMAND bash ${vxout_desktop_test} list $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_list PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_smooth
           COMMAND bash ${vxout_desktop_test} smooth $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_smooth PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_header
           COMMAND bash ${vxout_desktop_test} header $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_header PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  add_test(NAME vxdemo_desktop_mail
           COMMAND bash ${vxout_desktop_test} mail $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_mail PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
  add_test(NAME vxdemo_desktop_drag
           COMMAND bash ${vxout_desktop_test} drag $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdemo_desktop_drag PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()

# vxdesign as a desktop program under Xvfb: a form built with real X input, saved, and run by
# vxdemo; skipped (77) without the X tools.
if(TARGET vxdesign AND TARGET vxdemo AND TARGET host_backend_sdl)
  add_test(NAME vxdesign_desktop_build
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/apps/designer_desktop_test.sh
                   $<TARGET_FILE:vxdesign> $<TARGET_FILE:vxdemo>)
  set_tests_properties(vxdesign_desktop_build PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
