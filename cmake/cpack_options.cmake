# Per-package settings, read by CPack for each generator: the .deb is the
# system installation laid out in build/deb-root; the .tar.gz holds the
# distribution (build/dist) at its top.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALLED_DIRECTORIES "${CPACK_VTX_DEB_ROOT};.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
else()
  set(CPACK_INSTALLED_DIRECTORIES "${CPACK_VTX_DIST_TREE};.")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
