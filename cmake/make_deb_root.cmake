# Lays out the files of the .deb as a system installation has them, from the
# distribution (run at build time, cmake -P):
#   /usr/bin                    the programs; setup as veritrax-setup
#   /usr/share/veritrax         the shared data: fonts, help, LOGDATA (also as
#                               logd), PROTOCOL with the samples, the template
#   /usr/share/man/man1         a manual page for every program
#   /usr/share/doc/veritrax     copyright, changelog.gz, README.md.gz
#   /usr/share/applications     the desktop entry, which starts a terminal,
#   /usr/share/icons            and its icon
# with
#   ROOT      the folder that becomes /usr (made anew)
#   DIST      the distribution folder
#   SOURCE    the source folder (packaging/, LICENSE, README.md)
#   PROGRAMS  the program names in DIST, separated by ","
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" programs "${PROGRAMS}")
file(REMOVE_RECURSE "${ROOT}")
set(data "${ROOT}/share/veritrax")
set(doc "${ROOT}/share/doc/veritrax")
set(icons "${ROOT}/share/icons/hicolor/scalable/apps")
file(MAKE_DIRECTORY "${ROOT}/bin" "${data}" "${ROOT}/share/man/man1" "${doc}" "${ROOT}/share/applications" "${icons}")
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(runnable ${readable} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

function(gzip_into source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  file(CHMOD "${target}" PERMISSIONS ${readable})
endfunction()

# The programs, stripped already in the distribution.
foreach(program IN LISTS programs)
  set(name ${program})
  if(program STREQUAL "setup")
    set(name veritrax-setup)
  endif()
  file(COPY_FILE "${DIST}/${program}" "${ROOT}/bin/${name}")
  file(CHMOD "${ROOT}/bin/${name}" PERMISSIONS ${runnable})
endforeach()

# The shared data: the distribution without its programs and documents.
file(GLOB entries RELATIVE "${DIST}" "${DIST}/*")
foreach(entry IN LISTS entries)
  if(entry IN_LIST programs OR entry MATCHES "^(README\\.md|LICENSE)$")
    continue()
  endif()
  if(IS_SYMLINK "${DIST}/${entry}")
    file(READ_SYMLINK "${DIST}/${entry}" target)
    file(CREATE_LINK "${target}" "${data}/${entry}" SYMBOLIC)
  elseif(IS_DIRECTORY "${DIST}/${entry}")
    file(COPY "${DIST}/${entry}" DESTINATION "${data}" FILE_PERMISSIONS ${readable}
         DIRECTORY_PERMISSIONS ${runnable})
  else()
    file(COPY "${DIST}/${entry}" DESTINATION "${data}" FILE_PERMISSIONS ${readable})
  endif()
endforeach()

file(GLOB pages "${SOURCE}/packaging/man/*.1")
foreach(page IN LISTS pages)
  get_filename_component(name "${page}" NAME)
  gzip_into("${page}" "${ROOT}/share/man/man1/${name}.gz")
endforeach()

# The copyright in Debian's machine-readable form, the licence text from LICENSE.
file(READ "${SOURCE}/LICENSE" licence)
string(FIND "${licence}" "Permission" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
string(APPEND copyright "Upstream-Name: VERITRAX\n\nFiles: *\nCopyright: 2026-2027 The VERITRAX developers\nLicense: Expat\n ${licence}\n")
file(WRITE "${doc}/copyright" "${copyright}")
file(CHMOD "${doc}/copyright" PERMISSIONS ${readable})
gzip_into("${SOURCE}/packaging/changelog" "${doc}/changelog.gz")
gzip_into("${SOURCE}/README.md" "${doc}/README.md.gz")
file(COPY "${SOURCE}/packaging/veritrax.desktop" DESTINATION "${ROOT}/share/applications"
     FILE_PERMISSIONS ${readable})
file(COPY "${SOURCE}/packaging/veritrax.svg" DESTINATION "${icons}" FILE_PERMISSIONS ${readable})
