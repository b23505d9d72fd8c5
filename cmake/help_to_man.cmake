# Run as a script: a program's help text (docs/help/<name>.txt) made into its man page, so
# that what --help says is written once.
#
#   cmake -DIN=<help text> -DOUT=<man page> -DPAGE=cogo-stakeout -DSECTION=1
#         -DCOMMAND="cogo stakeout" -DSUMMARY=<the NAME line> -DVERSION=1.0.0
#         -DDATE=2026-12-22 -DSEE_ALSO="cogo(1),cogo-files(5)" -P help_to_man.cmake
#
# The help texts keep to a small layout, which is all this script reads:
#   - The first paragraph is the usage: "usage: <name> ..." (or "Usage:") and further
#     command lines indented below it. They become the SYNOPSIS, the name replaced by
#     COMMAND (the installed programs are run as "cogo <name>").
#   - A line at the left margin of one to three words that ends in ":" ("Files:", "Exit
#     status:") starts a section of that name (FILES); the text before the first one is
#     the DESCRIPTION. A longer line that ends in ":" is prose that leads into a list.
#   - Other lines at the left margin are prose; the lines of one paragraph follow each other.
#   - A line indented by two blanks is an item: its term, then after two or more blanks its
#     description, which more deeply indented lines continue.
#   - A paragraph indented by four blanks or more is shown as it stands (an example).
#   - Blank lines end paragraphs and lists.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/man_references.cmake)

foreach(var IN ITEMS IN OUT PAGE SECTION COMMAND SUMMARY VERSION DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "help_to_man.cmake needs -D${var}=...")
  endif()
endforeach()

# CMake lists split at ";" except inside brackets: both are put away while the text is
# handled as a list of lines and words, and put back in the page.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
file(READ "${IN}" text)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "[" "${open_bracket}" text "${text}")
string(REPLACE "]" "${close_bracket}" text "${text}")
string(REGEX REPLACE "\n$" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Text in roff: backslashes as \e, the hyphens of options and signs as minus signs, runs
# of blanks as one blank.
function(roff out text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "  +" " " text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "--" "\\-\\-" text "${text}")
  # A leading blank, so that a hyphen at the start is one after a blank too.
  string(REGEX REPLACE "([ (|\"${open_bracket}])-" "\\1\\\\-" text " ${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Roff text as input lines of at most 78 bytes, broken at blanks; a line that would start
# with a dot or a quote (a request to roff) is made plain with \&.
function(wrap out text)
  string(REPLACE " " ";" words "${text}")
  set(result "")
  set(line "")
  foreach(word IN LISTS words)
    if(word STREQUAL "")
      continue()
    endif()
    string(LENGTH "${line} ${word}" length)
    if(NOT line STREQUAL "" AND length GREATER 78)
      string(APPEND result "${line}\n")
      set(line "")
    endif()
    if(line STREQUAL "")
      if(word MATCHES "^[.']")
        set(word "\\&${word}")
      endif()
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  if(NOT line STREQUAL "")
    string(APPEND result "${line}\n")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${PAGE}" title)
set(page ".TH ${title} ${SECTION} ${DATE} \"cogo ${VERSION}\" \"COGO module\"\n")
roff(summary "${SUMMARY}")
string(REPLACE "-" "\\-" page_name "${PAGE}")
string(APPEND page ".SH NAME\n${page_name} \\- ${summary}\n.SH SYNOPSIS\n")

# What the lines read so far belong to: none (after a blank line or a heading), usage,
# prose, item or example. The words of a paragraph or an item's description wait in
# `pending` until it ends, to be written in lines of a good length.
set(mode usage)
set(pending "")
set(section_fresh TRUE)  # right after .SH, where no paragraph macro may stand
function(end_element)
  if(NOT pending STREQUAL "")
    wrap(wrapped "${pending}")
    string(APPEND page "${wrapped}")
  endif()
  if(mode STREQUAL "example")
    string(APPEND page ".fi\n.RE\n")
  endif()
  set(page "${page}" PARENT_SCOPE)
  set(pending "" PARENT_SCOPE)
endfunction()
function(add_words text)
  roff(words "${text}")
  if(pending STREQUAL "")
    set(pending "${words}" PARENT_SCOPE)
  elseif(NOT words STREQUAL "")
    set(pending "${pending} ${words}" PARENT_SCOPE)
  endif()
endfunction()

foreach(line IN LISTS lines)
  if(mode STREQUAL "usage")
    if(line STREQUAL "")
      set(mode none)
      string(APPEND page ".SH DESCRIPTION\n")
    elseif(line MATCHES "^([Uu]sage: +| +)([^ ]+) *(.*)$")
      roff(arguments "${CMAKE_MATCH_3}")
      wrap(arguments "${arguments}")
      string(APPEND page ".SY \"${COMMAND}\"\n${arguments}.YS\n")
    else()
      message(FATAL_ERROR "${IN}: the first paragraph must be the usage: ${line}")
    endif()
  elseif(line STREQUAL "")
    end_element()
    set(mode none)
  elseif(line MATCHES "^[A-Z][^: ]*( [^: ]+)?( [^: ]+)?:$")
    end_element()
    string(REGEX REPLACE ":$" "" heading "${line}")
    string(TOUPPER "${heading}" heading)
    string(APPEND page ".SH ${heading}\n")
    set(mode none)
    set(section_fresh TRUE)
  elseif(line MATCHES "^  [^ ]")
    end_element()
    if(NOT line MATCHES "^  ([^ ]+( [^ ]+)*)(  +(.*))?$")
      message(FATAL_ERROR "${IN}: an item the script cannot read: ${line}")
    endif()
    set(description "${CMAKE_MATCH_4}")
    roff(term "${CMAKE_MATCH_1}")
    string(APPEND page ".TP\n")
    wrap(term_line "\\fB${term}\\fR")
    string(APPEND page "${term_line}")
    add_words("${description}")
    set(mode item)
    set(section_fresh FALSE)
  elseif(line MATCHES "^   " AND mode STREQUAL "item")
    add_words("${line}")
  elseif(line MATCHES "^    ")
    if(mode STREQUAL "none")
      if(NOT section_fresh)
        string(APPEND page ".PP\n")
      endif()
      string(APPEND page ".RS 4\n.nf\n")
    elseif(NOT mode STREQUAL "example")
      message(FATAL_ERROR "${IN}: an example line inside a paragraph: ${line}")
    endif()
    string(SUBSTRING "${line}" 4 -1 example)
    string(REPLACE "\\" "\\e" example "${example}")
    string(APPEND page "\\&${example}\n")
    set(mode example)
    set(section_fresh FALSE)
  elseif(line MATCHES "^ ")
    message(FATAL_ERROR "${IN}: a line indented as nothing of the layout: ${line}")
  else()
    if(NOT mode STREQUAL "prose")
      end_element()
      if(NOT section_fresh)
        string(APPEND page ".PP\n")
      endif()
    endif()
    add_words("${line}")
    set(mode prose)
    set(section_fresh FALSE)
  endif()
endforeach()
end_element()

if(DEFINED SEE_ALSO AND NOT SEE_ALSO STREQUAL "")
  string(APPEND page ".SH SEE ALSO\n")
  cogo_man_references(references "${SEE_ALSO}" "\\fB<name>\\fR(<section>)")
  string(APPEND page "${references}\n")
endif()

string(REPLACE "${semicolon}" ";" page "${page}")
string(REPLACE "${open_bracket}" "[" page "${page}")
string(REPLACE "${close_bracket}" "]" page "${page}")
file(WRITE "${OUT}" "${page}")
