# Included by the man page scripts. cogo_man_references(OUT SEE_ALSO FORMAT): the pages of
# SEE_ALSO ("name(section)", comma-separated) each written as FORMAT with <name> (its
# hyphens escaped) and <section> filled in, one a line, the lines joined by commas.
function(cogo_man_references out see_also format)
  string(REPLACE "," ";" references "${see_also}")
  set(text "")
  set(separator "")
  foreach(reference IN LISTS references)
    if(NOT reference MATCHES "^([^(]+)\\(([0-9])\\)$")
      message(FATAL_ERROR "SEE_ALSO takes name(section), not ${reference}")
    endif()
    string(REPLACE "-" "\\-" name "${CMAKE_MATCH_1}")
    string(REPLACE "<name>" "${name}" one "${format}")
    string(REPLACE "<section>" "${CMAKE_MATCH_2}" one "${one}")
    string(APPEND text "${separator}${one}")
    set(separator ",\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
