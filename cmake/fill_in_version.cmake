# Run as a script: copies IN to OUT with @COGO_VERSION@ and @COGO_DATE@ replaced by VERSION
# and DATE, and nothing else touched (a page may show "@" of its own).
file(READ "${IN}" text)
string(REPLACE "@COGO_VERSION@" "${VERSION}" text "${text}")
string(REPLACE "@COGO_DATE@" "${DATE}" text "${text}")
file(WRITE "${OUT}" "${text}")
