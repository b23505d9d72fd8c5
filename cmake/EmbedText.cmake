# cogo_embed_text(TARGET NAME FILE): the text of FILE as `inline constexpr std::string_view
# NAME` in the generated header "NAME.h", which TARGET can include. Used for the texts that
# a program prints and a man page shows, so that they are written once.
function(cogo_embed_text target name file)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(header ${out_dir}/${name}.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${header} -DNAME=${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_text_file.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/embed_text_file.cmake
    COMMENT "Embedding ${name}")
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
