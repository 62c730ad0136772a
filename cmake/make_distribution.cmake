# Lays out the distribution folder as the installer expects its disk: the
# program files on top, the logics, alias files and derivdoc.tex in LOGDATA, the sample
# derivations in PROTOCOL; the README and the licence beside them. The
# folder also runs as it is: "logd", where the program looks for its logic,
# help and alias files, is LOGDATA under its own name, and LOGDATA holds a
# copy of the help file for it. Run at build time (cmake -P) with
#   DIST      the folder to lay out (made anew)
#   TREE      the bundled installation tree the data and fonts come from
#   SAMPLES   the folder of the sample derivations (data/protocol)
#   PROGRAMS  the program files, separated by ","
#   SOURCE    the source folder (README.md, LICENSE)
#   STRIP     the strip program: the released programs carry no debugging data
string(REPLACE "," ";" programs "${PROGRAMS}")
file(REMOVE_RECURSE "${DIST}")
file(MAKE_DIRECTORY "${DIST}/LOGDATA" "${DIST}/PROTOCOL")
file(COPY ${programs} DESTINATION "${DIST}" USE_SOURCE_PERMISSIONS)
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${STRIP}" --strip-unneeded --remove-section=.comment --remove-section=.note
                          "${DIST}/${name}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip ${name} failed")
  endif()
endforeach()
file(GLOB fonts "${TREE}/NL*.FNT" "${TREE}/*.psf")
file(COPY ${fonts} "${TREE}/logd/vhelp.hlp" "${TREE}/logd/vhelpen.hlp" DESTINATION "${DIST}")
file(GLOB logics "${TREE}/logd/*.vtx" "${TREE}/logd/*.ali" "${TREE}/logd/*.ini" "${TREE}/logd/*.tex")
list(FILTER logics EXCLUDE REGEX "/new\\.tex$")
file(COPY ${logics} "${TREE}/logd/vhelp.hlp" "${TREE}/logd/vhelpen.hlp" DESTINATION "${DIST}/LOGDATA")
file(CREATE_LINK LOGDATA "${DIST}/logd" SYMBOLIC)
file(COPY "${SOURCE}/README.md" "${SOURCE}/LICENSE" DESTINATION "${DIST}")
file(GLOB samples "${SAMPLES}/*.prt")
if(samples)
  file(COPY ${samples} DESTINATION "${DIST}/PROTOCOL")
endif()
