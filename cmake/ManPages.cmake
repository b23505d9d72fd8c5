# The man pages, made at build time into build/man and installed gzipped (gzip -9n) to
# share/man/man1 and man5: cogo(1) and cogo-<program>(1) from the help texts by
# cmake/help_to_man.cmake, so that they say what --help says, and cogo-files(5) from
# docs/man/cogo-files.5 with the version, the date and the pages of the programs filled in.
# A program gets its page once docs/help/<name>.txt exists.
find_program(COGO_GZIP gzip REQUIRED)
set(COGO_MAN_DIR ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${COGO_MAN_DIR})
set(COGO_MAN_PAGES "")

# Adds the rules for build/man/<page>.<section> and its .gz, and the installation.
function(cogo_man_page page section)
  set(out ${COGO_MAN_DIR}/${page}.${section})
  add_custom_command(OUTPUT ${out} ${ARGN})
  add_custom_command(
    OUTPUT ${out}.gz
    COMMAND ${COGO_GZIP} -9nkf ${page}.${section}
    WORKING_DIRECTORY ${COGO_MAN_DIR}
    DEPENDS ${out}
    VERBATIM)
  install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  set(COGO_MAN_PAGES ${COGO_MAN_PAGES} ${page}.${section} PARENT_SCOPE)
endfunction()

function(cogo_help_man_page page source command summary see_also)
  set(script ${CMAKE_SOURCE_DIR}/cmake/help_to_man.cmake)
  cogo_man_page(${page} 1
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${COGO_MAN_DIR}/${page}.1 -DPAGE=${page}
            -DSECTION=1 -DCOMMAND=${command} -DSUMMARY=${summary}
            -DVERSION=${PROJECT_VERSION} -DDATE=${COGO_RELEASE_DATE} -DSEE_ALSO=${see_also}
            -P ${script}
    DEPENDS ${source} ${script} ${CMAKE_SOURCE_DIR}/cmake/man_references.cmake
    COMMENT "Man page ${page}(1)"
    VERBATIM)
  set(COGO_MAN_PAGES ${COGO_MAN_PAGES} PARENT_SCOPE)
endfunction()

cogo_built_programs(_cogo_programs)
set(_cogo_program_pages "")
foreach(name ${_cogo_programs})
  set(help ${CMAKE_SOURCE_DIR}/docs/help/${name}.txt)
  if(EXISTS ${help})
    cogo_help_man_page(cogo-${name} ${help} "cogo ${name}" "${COGO_SUMMARY_${name}}"
                       "cogo(1),cogo-files(5)")
    list(APPEND _cogo_program_pages "cogo-${name}(1)")
  endif()
endforeach()
list(JOIN _cogo_program_pages "," _cogo_see_also)
cogo_help_man_page(cogo ${COGO_FRONT_HELP} cogo "run a program of the COGO module"
                   "${_cogo_see_also},cogo-files(5)")

set(_cogo_files_page ${CMAKE_SOURCE_DIR}/docs/man/cogo-files.5)
cogo_man_page(cogo-files 5
  COMMAND ${CMAKE_COMMAND} -DIN=${_cogo_files_page} -DOUT=${COGO_MAN_DIR}/cogo-files.5
          -DVERSION=${PROJECT_VERSION} -DDATE=${COGO_RELEASE_DATE}
          "-DSEE_ALSO=cogo(1),${_cogo_see_also}"
          -P ${CMAKE_SOURCE_DIR}/cmake/fill_in_page.cmake
  DEPENDS ${_cogo_files_page} ${CMAKE_SOURCE_DIR}/cmake/fill_in_page.cmake
          ${CMAKE_SOURCE_DIR}/cmake/man_references.cmake
  COMMENT "Man page cogo-files(5)"
  VERBATIM)

list(TRANSFORM COGO_MAN_PAGES PREPEND ${COGO_MAN_DIR}/ OUTPUT_VARIABLE _cogo_pages)
list(TRANSFORM _cogo_pages APPEND .gz OUTPUT_VARIABLE _cogo_gzipped)
add_custom_target(cogo_man_pages ALL DEPENDS ${_cogo_pages} ${_cogo_gzipped})
