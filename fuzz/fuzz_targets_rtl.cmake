# Fuzz targets of the run-time library: number reading and number writing,
# and the software extended type against the hardware.
kelvo_add_fuzzer(read fuzz_read.cpp kelvo_rtl)
kelvo_add_fuzzer(write fuzz_write.cpp kelvo_rtl)
kelvo_add_fuzzer(extended fuzz_extended.cpp kelvo_rtl)
foreach(name read extended)
  if(TARGET fuzz_${name})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/x87_support)
  else()
    target_include_directories(replay_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/x87_support)
  endif()
endforeach()
