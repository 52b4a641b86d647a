vxout_fuzz_target(formshow formshow_fuzz.cpp)
