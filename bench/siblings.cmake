vxout_benchmark(siblings siblings_bench.cpp)
