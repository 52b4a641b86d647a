vxout_fuzz_target(peicon peicon_fuzz.cpp)
