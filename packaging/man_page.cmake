# Writes the manual page podem.6 from its template, filling @PODEM_OPTIONS@ with the option list
# that `podem --help` prints, so the page always lists exactly the keys the game accepts.
# Script mode: cmake -DPODEM=<executable> -DTEMPLATE=<podem.6.in> -DOUTPUT=<podem.6>
#                    -DVERSION=<x.y.z> -DRELEASE_DATE=<YYYY-MM-DD> -P man_page.cmake
execute_process(COMMAND ${PODEM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PODEM} --help failed (${status})")
endif()

# roff treats a backslash as an escape and a leading dot or quote as a request; a plain hyphen
# may be typeset as a dash.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+) +(.+)$")
    roff_text("${CMAKE_MATCH_1}" name)
    roff_text("${CMAKE_MATCH_2}" meaning)
    string(APPEND options ".TP\n.B ${name}\n${meaning}\n")
  elseif(line MATCHES "^([A-Z][^:]*):$")
    string(APPEND options ".SS ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "${PODEM} --help listed no options")
endif()

set(PODEM_OPTIONS "${options}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
