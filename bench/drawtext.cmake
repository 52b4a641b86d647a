vxout_benchmark(drawtext drawtext_bench.cpp)
