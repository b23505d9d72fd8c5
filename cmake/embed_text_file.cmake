# Run as a script: writes the text of IN as a string view NAME into the header OUT.
file(READ ${IN} text)
if(text MATCHES "\\)cogo\"")
  message(FATAL_ERROR "${IN} holds the closing mark of the raw string")
endif()
file(WRITE ${OUT} "// Made from ${IN} by the build; change that file, not this one.\n#pragma once\n#include <string_view>\ninline constexpr std::string_view ${NAME} = R\"cogo(${text})cogo\";\n")
