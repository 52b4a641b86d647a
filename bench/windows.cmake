vxout_benchmark(windows windows_bench.cpp)
