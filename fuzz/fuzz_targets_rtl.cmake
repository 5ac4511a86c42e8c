# Fuzz targets of the run-time library: number reading and number writing.
kelvo_add_fuzzer(read fuzz_read.cpp kelvo_rtl)
kelvo_add_fuzzer(write fuzz_write.cpp kelvo_rtl)
