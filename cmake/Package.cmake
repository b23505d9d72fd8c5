# The Debian package: `cpack -G DEB` in the build directory packs what the install rules
# install, under /usr, with the copyright file and the changelog that Debian asks for in
# /usr/share/doc/cogo, its dependencies computed from the binaries by dpkg-shlibdeps
# (dpkg-dev) and the binaries stripped.
set(COGO_PACKAGE_RELEASE 1)
set(COGO_PACKAGE_MAINTAINER "COGO module maintainers <cogo-maintainers@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

# The changelog's first entry names the version being packed, or the package would lie.
set(_cogo_changelog ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
file(STRINGS ${_cogo_changelog} _cogo_first_entry LIMIT_COUNT 1)
if(NOT _cogo_first_entry MATCHES "^cogo \\(${PROJECT_VERSION}-${COGO_PACKAGE_RELEASE}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog must begin with an entry for "
                      "${PROJECT_VERSION}-${COGO_PACKAGE_RELEASE}")
endif()

set(_cogo_doc_build ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${_cogo_doc_build}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${_cogo_changelog} ${_cogo_doc_build}/changelog.Debian
  COMMAND ${COGO_GZIP} -9nf ${_cogo_doc_build}/changelog.Debian
  DEPENDS ${_cogo_changelog}
  VERBATIM)
add_custom_target(cogo_changelog ALL DEPENDS ${_cogo_doc_build}/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
              ${_cogo_doc_build}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cogo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survey computations, reports and drawing files")
# In lines of the package's description as dpkg shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "The coordinate-geometry module of a land-surveying add-on for a CAD system:"
  "stake-out and lot reports, point listings, line and curve labels and point"
  "blocks as DXF entity files, chains of lines and arcs as DXB files, the curve"
  "table sorter, the installer, and a CSV import and export of points."
  "The command cogo runs each program; cogo(1) and cogo-files(5) describe them"
  "and the files they read and write.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${COGO_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${COGO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
