vxout_benchmark(groupbar groupbar_bench.cpp)
