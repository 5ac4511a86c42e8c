# The calculator cores' fuzz targets: the card check over any bytes, and the
# text-level conversion over any bytes in any direction.
kelvo_add_fuzzer(card fuzz_card.cpp kelvo_card_core)
kelvo_add_fuzzer(convert fuzz_convert.cpp kelvo_metric_core)
