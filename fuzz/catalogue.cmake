# The readers of translations: .mo catalogues, and Format patterns (which translated texts are).
vxout_fuzz_target(catalogue catalogue_fuzz.cpp)
vxout_fuzz_target(format format_fuzz.cpp)
