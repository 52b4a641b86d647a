# The layering check over the source tree (scripts/check-layers.sh), given what each module
# links so that it also checks that a module links exactly the modules it includes; and a test
# of the check itself on small trees with planted faults.
set(layer_targets ${VXOUT_HOST_MODULES} vxout vxdemo_app vxdesign_app)

# A module's name as the check knows it: host_<module> is <module>, others their directory.
function(vxout_layer_name target out)
  string(REGEX REPLACE "^vxout::" "" target "${target}")
  set(name "")
  if(target IN_LIST VXOUT_HOST_MODULES)
    string(REGEX REPLACE "^host_" "" name ${target})
  elseif(target STREQUAL "host")
    set(name host)
  elseif(target IN_LIST layer_targets)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${dir})
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Modules a configuration may leave out, as <module>=<target>; each application is one.
set(layer_optional backend_sdl=host_backend_sdl apps/demo=vxdemo_app apps/designer=vxdesign_app)

set(layer_links "")
foreach(optional IN LISTS layer_optional)
  string(REPLACE "=" ";" optional "${optional}")
  list(GET optional 1 target)
  if(NOT TARGET ${target})
    list(GET optional 0 name)
    string(APPEND layer_links "${name} -\n")
  endif()
endforeach()
foreach(target IN LISTS layer_targets)
  if(NOT TARGET ${target})
    continue()
  endif()
  vxout_layer_name(${target} name)
  set(line "${name}")
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    vxout_layer_name("${link}" linked)
    if(linked)
      string(APPEND line " ${linked}")
    endif()
  endforeach()
  string(APPEND layer_links "${line}\n")
endforeach()
set(layer_links_file ${CMAKE_CURRENT_BINARY_DIR}/layers/links.txt)
file(WRITE ${layer_links_file} "${layer_links}")

add_test(NAME layers.sources
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh ${PROJECT_SOURCE_DIR}
          ${layer_links_file})
add_test(NAME layers.check
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.sh
          ${PROJECT_SOURCE_DIR}/scripts/check-layers.sh)
