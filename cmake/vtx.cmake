# Helpers shared by the folders: every folder under src/ is one library
# target (vtx_<folder>) built from the .cpp files it holds, and every folder
# under tests/ one GoogleTest program (test_<folder>).

# The subsystem folders, lowest layer first. A folder may use only the
# folders before it; the link lines below say which exactly.
set(VTX_FOLDERS text platform tui formula logic engine files output shell driver setup tools)

function(vtx_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(vtx_${name} STATIC ${sources})
    target_include_directories(vtx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vtx_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(vtx_${name} INTERFACE)
    target_include_directories(vtx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vtx_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
