vxout_fuzz_target(bmp graphics_bmp_fuzz.cpp)
vxout_fuzz_target(png graphics_png_fuzz.cpp)
