vxout_benchmark(vertlist vertlist_bench.cpp)
