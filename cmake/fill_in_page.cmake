# Run as a script: copies the man page IN to OUT with @COGO_VERSION@, @COGO_DATE@ and
# @COGO_SEE_ALSO@ filled in from VERSION, DATE and SEE_ALSO (pages as "name(section)",
# comma-separated), and nothing else touched (a page may show "@" of its own).
file(READ "${IN}" text)
include(${CMAKE_CURRENT_LIST_DIR}/man_references.cmake)
cogo_man_references(see_also "${SEE_ALSO}" ".BR <name> (<section>)")
string(REPLACE "@COGO_VERSION@" "${VERSION}" text "${text}")
string(REPLACE "@COGO_DATE@" "${DATE}" text "${text}")
string(REPLACE "@COGO_SEE_ALSO@" "${see_also}" text "${text}")
file(WRITE "${OUT}" "${text}")
