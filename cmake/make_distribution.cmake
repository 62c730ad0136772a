# Lays out the distribution folder as the installer expects its disk: the
# program files on top, the logics and alias files in LOGDATA, the sample
# derivations in PROTOCOL. Run at build time (cmake -P) with
#   DIST      the folder to lay out (made anew)
#   TREE      the bundled installation tree the data and fonts come from
#   SAMPLES   the folder of the sample derivations (data/protocol)
#   PROGRAMS  the program files, separated by ","
string(REPLACE "," ";" programs "${PROGRAMS}")
file(REMOVE_RECURSE "${DIST}")
file(MAKE_DIRECTORY "${DIST}/LOGDATA" "${DIST}/PROTOCOL")
file(COPY ${programs} DESTINATION "${DIST}" USE_SOURCE_PERMISSIONS)
file(GLOB fonts "${TREE}/NL*.FNT" "${TREE}/*.psf")
file(COPY ${fonts} "${TREE}/logd/vhelp.hlp" "${TREE}/logd/vhelpen.hlp" DESTINATION "${DIST}")
file(GLOB logics "${TREE}/logd/*.vtx" "${TREE}/logd/*.ali")
file(COPY ${logics} DESTINATION "${DIST}/LOGDATA")
file(GLOB samples "${SAMPLES}/*.prt")
if(samples)
  file(COPY ${samples} DESTINATION "${DIST}/PROTOCOL")
endif()
