# Fails when the disassembly of any of LIBRARIES (a ;-list of static
# libraries) holds an x87 instruction. Every x87 mnemonic starts with "f";
# of the other instructions that do, only fxsave/fxrstor and femms exist,
# and they are let through.
# cmake -DOBJDUMP=objdump "-DLIBRARIES=a.a;b.a" -P CheckNoX87.cmake
set(found "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${library}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${library}")
  endif()
  string(REGEX MATCHALL "\n[ ]*[0-9a-f]+:\tf[a-z0-9]*[^\n]*" hits "${listing}")
  list(FILTER hits EXCLUDE REGEX ":\t(fxsave|fxrstor|femms)")
  list(LENGTH hits count)
  message(STATUS "${library}: ${count} x87 instructions")
  if(count GREATER 0)
    list(SUBLIST hits 0 10 first)
    string(APPEND found "\n${library}:${first}")
  endif()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "x87 instructions in the object code:${found}")
endif()
