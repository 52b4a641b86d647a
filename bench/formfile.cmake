vxout_benchmark(formfile formfile_bench.cpp ${PROJECT_SOURCE_DIR}/tests/host/core/test_components.cpp)
target_include_directories(bench_formfile PRIVATE ${PROJECT_SOURCE_DIR}/tests)
