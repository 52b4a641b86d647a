# Our own targets build with warnings as errors; third-party code never goes through this.
function(vxout_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()
