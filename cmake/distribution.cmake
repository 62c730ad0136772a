# The distribution, build/dist, laid out from the programs and the bundled
# installation tree; and the release packages made from it by CPack: a
# .tar.gz of the distribution, which runs where it is unpacked, and a .deb
# that installs the system as the distribution's programs are installed
# (build/deb-root: the programs on the PATH, the data in /usr/share/veritrax).
set(VTX_DIST_TREE ${PROJECT_BINARY_DIR}/dist)
set(programs veritrax setup matrix9 vtxescp vtxcheck)
set(program_files)
foreach(program IN LISTS programs)
  if(TARGET ${program})
    list(APPEND program_files $<TARGET_FILE:${program}>)
  endif()
endforeach()
list(JOIN program_files "," program_list)
add_custom_target(distribution ALL
  COMMAND ${CMAKE_COMMAND} -DDIST=${VTX_DIST_TREE} -DTREE=${VTX_INSTALL_TREE}
          -DSAMPLES=${VTX_SAMPLES_DIR} "-DPROGRAMS=${program_list}" -DSOURCE=${PROJECT_SOURCE_DIR}
          -DSTRIP=${CMAKE_STRIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/make_distribution.cmake
  COMMENT "Laying out the distribution in ${VTX_DIST_TREE}" VERBATIM)
foreach(program IN LISTS programs)
  if(TARGET ${program})
    add_dependencies(distribution ${program})
  endif()
endforeach()
add_dependencies(distribution installation_data)

# The files of the .deb, laid out as a system installation has them; they
# are also what `cmake --install` puts under its prefix (/usr/local: the
# programs in bin, the data in share/veritrax).
set(VTX_DEB_ROOT ${PROJECT_BINARY_DIR}/deb-root/usr)
set(dist_programs)
foreach(program IN LISTS programs)
  if(TARGET ${program})
    list(APPEND dist_programs ${program})
  endif()
endforeach()
list(JOIN dist_programs "," dist_program_list)
add_custom_target(deb_root ALL
  COMMAND ${CMAKE_COMMAND} -DROOT=${VTX_DEB_ROOT} -DDIST=${VTX_DIST_TREE} -DSOURCE=${PROJECT_SOURCE_DIR}
          "-DPROGRAMS=${dist_program_list}"
          -P ${PROJECT_SOURCE_DIR}/cmake/make_deb_root.cmake
  COMMENT "Laying out the .deb's files in ${VTX_DEB_ROOT}" VERBATIM)
add_dependencies(deb_root distribution)
install(DIRECTORY ${VTX_DEB_ROOT}/ DESTINATION . USE_SOURCE_PERMISSIONS)

set(CPACK_PACKAGE_NAME veritrax)
set(CPACK_PACKAGE_VENDOR "The VERITRAX developers")
set(CPACK_PACKAGE_CONTACT "The VERITRAX developers <veritrax@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Interactive proof assistant for logics described in a text file")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "texlive-latex-base, texlive-latex-recommended, texlive-lang-cyrillic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VERITRAX is an interactive proof assistant for formal logics described in
a logic file of your own: its alphabet, names, inference rules and axioms.
On a full-screen text interface you set up premises and a goal and build a
derivation with nested subderivations, applying rules forward and backward
while the system checks their side conditions, closes goals and records
every command in a protocol that can be replayed, undone and redone.
.
Derivations are saved with their protocol, checked in batch (vtxcheck),
exported to LaTeX and printed on 9-pin printers or, through a preview of
the dots, on any printer. Logics for classical and intuitionistic natural
deduction, a Hilbert calculus, the modal logic K and equality come with it,
with sample derivations of Pelletier's problems.")
set(CPACK_VTX_DEB_ROOT ${PROJECT_BINARY_DIR}/deb-root)
set(CPACK_VTX_DIST_TREE ${VTX_DIST_TREE})
include(CPack)
