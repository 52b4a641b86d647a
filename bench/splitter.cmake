vxout_benchmark(splitter splitter_bench.cpp)
