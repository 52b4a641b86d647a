# Run by ctest as `cmake -P`: install the build, then build and run the consumer against the
# installed tree through find_package and through pkg-config; move the tree and do it again.
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR WORK_DIR CONSUMER_DIR GENERATOR CXX_COMPILER LIBDIR PKG_CONFIG WITH_SDL)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

# run_consumer(PROGRAM EXPECTED): runs PROGRAM, whose output must match the regex EXPECTED.
function(run_consumer program expected)
  run(${program})
  if(NOT run_output MATCHES "${expected}")
    message(FATAL_ERROR "${program} printed something unexpected:\n${run_output}")
  endif()
  string(STRIP "${run_output}" printed)
  message(STATUS "${program}: ${printed}")
endfunction()

set(consumer_output "^consumer: wrote 5 bytes[^\n]*\nconsumer: headless screen 1024 x 768\n$")
set(sdl_consumer_output "^sdl consumer: a display is (not )?named\n$")

function(build_with_cmake prefix tag)
  set(dir ${WORK_DIR}/cmake-${tag})
  run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${dir} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix}
    -DWITH_SDL=${WITH_SDL}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
  # The package must come from the tree under test, not from anywhere else on the machine.
  file(STRINGS ${dir}/CMakeCache.txt found REGEX "^vxout_DIR:")
  string(FIND "${found}" "${prefix}/" at)
  if(NOT at GREATER_EQUAL 0)
    message(FATAL_ERROR "find_package(vxout) found '${found}', not the package in ${prefix}")
  endif()
  run(${CMAKE_COMMAND} --build ${dir})
  run_consumer(${dir}/consumer "${consumer_output}")
  if(WITH_SDL)
    run_consumer(${dir}/sdl_consumer "${sdl_consumer_output}")
  endif()
endfunction()

function(build_with_pkg_config prefix tag)
  set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
  run(${PKG_CONFIG} --cflags --libs vxout)
  string(STRIP "${run_output}" flags)
  string(FIND "${flags}" "-I${prefix}/" at)
  if(NOT at GREATER_EQUAL 0)
    message(FATAL_ERROR "vxout.pc does not point into ${prefix}: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(extra UNIX_COMMAND "${CONSUMER_FLAGS}")
  set(program ${WORK_DIR}/pkg-config-${tag}/consumer)
  file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config-${tag})
  run(${CXX_COMPILER} -std=c++20 ${extra} ${CONSUMER_DIR}/main.cpp -o ${program} ${flags})
  run_consumer(${program} "${consumer_output}")
  if(WITH_SDL)
    run(${CXX_COMPILER} -std=c++20 ${extra} ${CONSUMER_DIR}/sdl.cpp -o ${program}_sdl ${flags})
    run_consumer(${program}_sdl "${sdl_consumer_output}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(first ${WORK_DIR}/prefix)
set(moved ${WORK_DIR}/moved/elsewhere)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${first})
set(sdl_library ${LIBDIR}/libhost_backend_sdl.a)
foreach(expected
    ${LIBDIR}/libvxout.a ${LIBDIR}/libhost_core.a ${LIBDIR}/libhost_backend_headless.a
    ${LIBDIR}/cmake/vxout/vxoutConfig.cmake ${LIBDIR}/cmake/vxout/vxoutConfigVersion.cmake
    ${LIBDIR}/pkgconfig/vxout.pc include/host/core/exceptions.h)
  if(NOT EXISTS ${first}/${expected})
    message(FATAL_ERROR "cmake --install did not install ${expected}")
  endif()
endforeach()
# Without the SDL2 backend nothing installed may ask for SDL2.
if(WITH_SDL AND NOT EXISTS ${first}/${sdl_library})
  message(FATAL_ERROR "cmake --install did not install ${sdl_library}")
elseif(NOT WITH_SDL)
  file(READ ${first}/${LIBDIR}/cmake/vxout/vxoutConfig.cmake config)
  file(READ ${first}/${LIBDIR}/pkgconfig/vxout.pc pc)
  if(EXISTS ${first}/${sdl_library} OR config MATCHES "SDL2" OR pc MATCHES "sdl2")
    message(FATAL_ERROR "a build without SDL2 installed the SDL2 backend or asks for SDL2")
  endif()
endif()

build_with_cmake(${first} first)
build_with_pkg_config(${first} first)

# Relocation: nothing installed may remember where it was installed.
file(MAKE_DIRECTORY ${WORK_DIR}/moved)
file(RENAME ${first} ${moved})
file(GLOB_RECURSE text_files ${moved}/*.cmake ${moved}/*.pc)
foreach(file IN LISTS text_files)
  file(READ ${file} content)
  string(FIND "${content}" "${first}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "${file} holds the absolute install path ${first}")
  endif()
endforeach()

build_with_cmake(${moved} moved)
build_with_pkg_config(${moved} moved)
