# Windows resources of a program: the icon, rendered at build time from the
# artwork of the Linux icon, the version information and the manifest
# (templates in packaging/windows/).
#   kelvo_add_windows_resources(<target>)
# compiles them into the executable <target>; its icon is resource 1.
enable_language(RC)
find_program(KELVO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KELVO_ICOTOOL icotool REQUIRED)

set(KELVO_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/io.kelvo.Utilities.svg)
# The sizes Windows asks for at 100 % to 250 % scale; the largest is kept as
# PNG inside the .ico, as Windows expects from 256 pixels on.
set(KELVO_ICON_SIZES 16 20 24 32 40 48 64 256)
set(KELVO_RC_TEMPLATES ${PROJECT_SOURCE_DIR}/packaging/windows)

function(_kelvo_add_icon_command svg ico)
  get_filename_component(dir ${ico} DIRECTORY)
  set(render)
  set(images)
  foreach(size IN LISTS KELVO_ICON_SIZES)
    set(png ${dir}/icon-${size}.png)
    list(APPEND render COMMAND ${KELVO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    if(size GREATER_EQUAL 256)
      list(APPEND images --raw=${png})
    else()
      list(APPEND images ${png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${ico} ${render}
                     COMMAND ${KELVO_ICOTOOL} --create --output=${ico} ${images}
                     DEPENDS ${svg}
                     COMMENT "Rendering the Windows icon ${ico}"
                     VERBATIM)
endfunction()

function(kelvo_add_windows_resources target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(KELVO_RC_TARGET ${target})
  set(KELVO_RC_ICON ${dir}/${target}.ico)
  set(KELVO_RC_MANIFEST ${dir}/${target}.manifest)
  set(KELVO_RC_VERSION_COMMAS
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(KELVO_RC_VERSION_DOTTED
      "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  configure_file(${KELVO_RC_TEMPLATES}/kelvo_utilities.manifest.in ${KELVO_RC_MANIFEST} @ONLY)
  configure_file(${KELVO_RC_TEMPLATES}/kelvo_utilities.rc.in ${dir}/${target}.rc @ONLY)
  _kelvo_add_icon_command(${KELVO_ICON_SVG} ${KELVO_RC_ICON})
  # windres reports no dependencies: name them, so a new icon or manifest
  # rebuilds the resources.
  set_source_files_properties(${dir}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS "${KELVO_RC_ICON};${KELVO_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${dir}/${target}.rc ${KELVO_RC_ICON})
endfunction()
