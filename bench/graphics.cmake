vxout_benchmark(graphics graphics_bench.cpp)
