# A test per program of the cross build that its import table names system
# DLLs only (scripts/check-imports.sh).
#   kelvo_add_import_checks()
# at the end of the top-level list file registers one for every executable
# target defined by then, wherever it is, so new programs are covered too.

function(_kelvo_collect_executables dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _kelvo_collect_executables(${subdir} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kelvo_add_import_checks)
  set(programs)
  _kelvo_collect_executables(${PROJECT_SOURCE_DIR} programs)
  foreach(target IN LISTS programs)
    add_test(NAME package.windows.imports.${target}
             COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-imports.sh ${CMAKE_OBJDUMP}
                     $<TARGET_FILE:${target}>)
    set_tests_properties(package.windows.imports.${target} PROPERTIES LABELS package)
  endforeach()
endfunction()
