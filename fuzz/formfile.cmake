vxout_fuzz_target(formfile formfile_fuzz.cpp ${PROJECT_SOURCE_DIR}/tests/host/core/test_components.cpp)
target_include_directories(fuzz_formfile PRIVATE ${PROJECT_SOURCE_DIR}/tests)
