# kelvo_add_layout(<target> <file.layout> <symbol>)
# Compiles a window layout into the program: generates <stem>_layout.h in the
# target's build folder, holding
#   inline constexpr std::string_view <symbol>      -- the layout text
#   inline constexpr std::string_view <symbol>File  -- its source path, for errors
# and makes the target depend on it. The program reads no layout file at run time.
set(KELVO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake)

function(kelvo_add_layout target file symbol)
  get_filename_component(src ${file} ABSOLUTE)
  get_filename_component(stem ${file} NAME_WE)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/layouts)
  set(out ${out_dir}/${stem}_layout.h)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DSYMBOL=${symbol} -DREL=${rel}
            -P ${KELVO_EMBED_SCRIPT}
    DEPENDS ${src} ${KELVO_EMBED_SCRIPT}
    COMMENT "Embedding layout ${rel}")
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
