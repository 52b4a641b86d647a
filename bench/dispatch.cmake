vxout_benchmark(dispatch dispatch_bench.cpp)
