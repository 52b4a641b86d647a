# Install rules: the static libraries, their public headers, a relocatable CMake config
# package (find_package(vxout CONFIG) gives vxout::host, vxout::host_<module>, vxout::vxout)
# and a pkg-config file (vxout.pc). Every installed path is relative to the install prefix.
include(CMakePackageConfigHelpers)

set(VXOUT_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vxout)
set(VXOUT_PKGCONFIG_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The outside libraries that host's modules may link, one row each:
#   <imported target>|<CMake package for find_dependency>|<pkg-config module>
# A module that links a new outside library adds its row here; the config package and the
# .pc file then ask for that package only when some module really links it.
set(VXOUT_EXTERNAL_DEPENDENCIES
  "Freetype::Freetype|Freetype|freetype2"
  "Fontconfig::Fontconfig|Fontconfig|fontconfig"
  "PNG::PNG|PNG|libpng"
  "SDL2::SDL2|SDL2|sdl2"
  "Threads::Threads|Threads|"
)

# Collects what the installed libraries need from outside: CMake packages for the config
# file, pkg-config modules and plain link flags for the .pc file. Static libraries pass even
# their private dependencies on to whoever links them, so both kinds are collected.
function(vxout_collect_external_dependencies out_packages out_pc_modules out_pc_libs)
  set(packages "")
  set(pc_modules "")
  set(pc_libs "")
  foreach(target IN LISTS VXOUT_HOST_MODULES ITEMS vxout)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      if(link MATCHES "^\\$<BUILD_INTERFACE:")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<(LINK_ONLY|INSTALL_INTERFACE):(.*)>$" "\\2" link "${link}")
      string(REGEX REPLACE "^vxout::" "" link "${link}")
      if(link IN_LIST VXOUT_HOST_MODULES OR link STREQUAL "host")
        continue()
      endif()
      set(known FALSE)
      foreach(row IN LISTS VXOUT_EXTERNAL_DEPENDENCIES)
        string(REPLACE "|" ";" fields "${row}|")
        list(GET fields 0 row_target)
        list(GET fields 1 row_package)
        list(GET fields 2 row_pc)
        if(link STREQUAL row_target)
          set(known TRUE)
          list(APPEND packages ${row_package})
          if(row_pc)
            list(APPEND pc_modules ${row_pc})
          elseif(link STREQUAL "Threads::Threads")
            list(APPEND pc_libs -pthread)
          endif()
        endif()
      endforeach()
      if(known)
        continue()
      elseif(link MATCHES "^[A-Za-z0-9_+.-]+$" AND NOT link MATCHES "::")
        # A system library given by name (dl, m, rt).
        list(APPEND pc_libs -l${link})
      else()
        message(FATAL_ERROR "${target} links '${link}', which the install package does not "
          "know how to find: add a row for it to VXOUT_EXTERNAL_DEPENDENCIES in "
          "cmake/Install.cmake")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(REMOVE_DUPLICATES pc_modules)
  list(REMOVE_DUPLICATES pc_libs)
  set(${out_packages} "${packages}" PARENT_SCOPE)
  set(${out_pc_modules} "${pc_modules}" PARENT_SCOPE)
  set(${out_pc_libs} "${pc_libs}" PARENT_SCOPE)
endfunction()

vxout_collect_external_dependencies(dependency_packages pc_modules pc_extra_libs)

install(TARGETS ${VXOUT_HOST_MODULES} host vxout
  EXPORT vxoutTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

foreach(header_dir IN ITEMS host/include vxout/include)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${header_dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${header_dir}/
      DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
      FILES_MATCHING PATTERN "*.h")
  endif()
endforeach()

install(EXPORT vxoutTargets
  NAMESPACE vxout::
  DESTINATION ${VXOUT_CMAKE_INSTALL_DIR})

# The config file's find_dependency() lines.
set(VXOUT_FIND_DEPENDENCIES "")
foreach(package IN LISTS dependency_packages)
  string(APPEND VXOUT_FIND_DEPENDENCIES "find_dependency(${package})\n")
endforeach()

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/vxoutConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vxoutConfig.cmake
  INSTALL_DESTINATION ${VXOUT_CMAKE_INSTALL_DIR})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/vxoutConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/vxoutConfig.cmake
  ${PROJECT_BINARY_DIR}/vxoutConfigVersion.cmake
  DESTINATION ${VXOUT_CMAKE_INSTALL_DIR})

# vxout.pc finds the prefix from its own place (${pcfiledir}), so the installed tree can move.
file(RELATIVE_PATH VXOUT_PC_PREFIX_FROM_PCFILEDIR
  /prefix/${VXOUT_PKGCONFIG_INSTALL_DIR} /prefix)
string(REGEX REPLACE "/$" "" VXOUT_PC_PREFIX_FROM_PCFILEDIR "${VXOUT_PC_PREFIX_FROM_PCFILEDIR}")
# Static libraries: whoever links vxout comes first, the lowest host module last.
set(pc_libs "-lvxout")
set(reversed_modules ${VXOUT_HOST_MODULES})
list(REVERSE reversed_modules)
foreach(module IN LISTS reversed_modules)
  string(APPEND pc_libs " -l${module}")
endforeach()
foreach(flag IN LISTS pc_extra_libs)
  string(APPEND pc_libs " ${flag}")
endforeach()
set(VXOUT_PC_LIBS "${pc_libs}")
list(JOIN pc_modules " " VXOUT_PC_REQUIRES)
configure_file(${PROJECT_SOURCE_DIR}/cmake/vxout.pc.in ${PROJECT_BINARY_DIR}/vxout.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vxout.pc DESTINATION ${VXOUT_PKGCONFIG_INSTALL_DIR})
