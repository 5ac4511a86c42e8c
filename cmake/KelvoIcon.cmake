# The program's icon rendered from its one SVG (packaging/<app id>.svg) at a
# pixel size, at build time, so that no PNG can drift from it. Used by the
# packaging (the installed icon theme sizes) and by the Qt backend (the
# windows' own icon, compiled in).
find_program(KELVO_RSVG_CONVERT rsvg-convert)
if(NOT KELVO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the icons: install the Debian package "
                      "librsvg2-bin (scripts/install-deps.sh does)")
endif()
set(KELVO_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/${KELVO_APP_ID}.svg)

# Adds the rule that renders png (a path) at size x size pixels.
function(kelvo_render_icon size png)
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${KELVO_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${KELVO_ICON_SVG}
    DEPENDS ${KELVO_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
endfunction()
