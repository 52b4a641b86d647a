# Run by ctest as `cmake -P`: install the build, then build and run the consumer against the
# installed tree through find_package and through pkg-config; move the tree and do it again. With
# the SDL2 backend, build and run the tutorial's programs (docs/tutorial) against it as well.
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR WORK_DIR CONSUMER_DIR TUTORIAL_DIR GENERATOR CXX_COMPILER LIBDIR PKG_CONFIG WITH_SDL)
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

# A PNG file's width and height, from its header.
function(png_size file out)
  file(READ ${file} header LIMIT 24 HEX)
  string(LENGTH "${header}" length)
  if(NOT length EQUAL 48 OR NOT header MATCHES "^89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG file")
  endif()
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width} x ${height}" PARENT_SCOPE)
endfunction()

# The tutorial's programs as its reader builds them. Each runs headless in a directory with the
# two documents it lists: it clicks the first one, which must reach the desktop's opener (a
# recording xdg-open first on PATH) with its path, and writes a picture of its window the size
# of the tutorial's picture.
function(build_tutorial prefix)
  set(dir ${WORK_DIR}/tutorial)
  run(${CMAKE_COMMAND} -S ${TUTORIAL_DIR} -B ${dir} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
  run(${CMAKE_COMMAND} --build ${dir})
  set(documents ${dir}/documents)
  file(MAKE_DIRECTORY ${documents}/bin)
  file(REAL_PATH ${documents} documents)
  file(WRITE ${documents}/notes.txt "Buy milk\n")
  file(WRITE ${documents}/plan.txt "Plan the week\n")
  file(WRITE ${documents}/bin/xdg-open
    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${documents}/opened.part\"\n"
    "mv \"${documents}/opened.part\" \"${documents}/opened\"\n")
  file(CHMOD ${documents}/bin/xdg-open PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  png_size(${TUTORIAL_DIR}/mail.png expected_size)
  foreach(program mail mailform)
    file(REMOVE ${documents}/opened ${documents}/${program}.png)
    run(${CMAKE_COMMAND} -E chdir ${documents}
      ${CMAKE_COMMAND} -E env "PATH=${documents}/bin:$ENV{PATH}" DISPLAY= WAYLAND_DISPLAY=
      ${dir}/${program} --headless ${program}.png)
    set(expected "^mail: opening notes.txt\nmail: wrote ${program}.png, ${expected_size}\n$")
    if(NOT run_output MATCHES "${expected}")
      message(FATAL_ERROR "${program} printed something unexpected:\n${run_output}")
    endif()
    png_size(${documents}/${program}.png size)
    if(NOT size STREQUAL expected_size)
      message(FATAL_ERROR "${program} wrote a picture of ${size}, not ${expected_size}")
    endif()
    # The opener runs on its own; give it up to five seconds.
    foreach(attempt RANGE 100)
      if(EXISTS ${documents}/opened)
        break()
      endif()
      execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
    endforeach()
    if(NOT EXISTS ${documents}/opened)
      message(FATAL_ERROR "${program} did not ask the desktop's opener to open notes.txt")
    endif()
    file(READ ${documents}/opened opened)
    if(NOT opened STREQUAL "${documents}/notes.txt\n")
      message(FATAL_ERROR "${program} asked the opener to open '${opened}', not notes.txt")
    endif()
    message(STATUS "${program}: opened notes.txt and wrote a picture of ${size}")
  endforeach()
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
if(WITH_SDL)
  build_tutorial(${first})
endif()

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
