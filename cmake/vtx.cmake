# Helpers shared by the folders: every folder under src/ is one library
# target (vtx_<folder>) built from the .cpp files it holds, and every folder
# under tests/ one GoogleTest program (test_<folder>).

# The subsystem folders, lowest layer first. A folder may use only the
# folders before it; the link lines of each folder say which exactly.
set(VTX_FOLDERS text platform tui formula logic engine kernel search files output shell driver setup tools)

# The layers are enforced when compiling: a library does not see src/ as a
# whole but an include root of its own in the build tree, holding links to
# its own folder and to the folders of the libraries it uses (and theirs).
# `#include "engine/…"` in a folder that may not use the engine then fails
# to compile. Its users get the root too, which never shows them more than
# they may use themselves.
function(vtx_layer target folder)
  set(folders ${folder})
  foreach(dep IN LISTS ARGN)
    get_property(below GLOBAL PROPERTY VTX_LAYER_${dep})
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set_property(GLOBAL PROPERTY VTX_LAYER_${target} ${folders})

  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  file(GLOB links LIST_DIRECTORIES true ${root}/*)
  foreach(link IN LISTS links)
    get_filename_component(name ${link} NAME)
    if(NOT name IN_LIST folders)
      file(REMOVE ${link})
    endif()
  endforeach()
  foreach(f IN LISTS folders)
    if(NOT IS_SYMLINK ${root}/${f})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${f} ${root}/${f} SYMBOLIC)
    endif()
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

function(vtx_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(vtx_${name} STATIC ${sources})
    target_link_libraries(vtx_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(vtx_${name} INTERFACE)
    target_link_libraries(vtx_${name} INTERFACE ${ARG_DEPS})
  endif()
  set(layers)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      list(APPEND layers ${dep})
    endif()
  endforeach()
  vtx_layer(vtx_${name} ${name} ${layers})
endfunction()

# A program we ship: the C++ runtime is linked in, so that starting it does
# not load and relocate libstdc++ (about half a millisecond and 1.4 MB at
# every start); the sanitizer and fuzz builds keep the shared runtime their
# libraries expect.
function(vtx_program target)
  if(NOT VTX_SANITIZE AND NOT VTX_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
