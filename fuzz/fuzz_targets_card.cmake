# The calculator cores' fuzz targets: the card check over any bytes, and the
# text-level conversion over any bytes in any direction.
kelvo_add_fuzzer(card fuzz_card.cpp kelvo_card_core)
kelvo_add_fuzzer(convert fuzz_convert.cpp kelvo_metric_core)

# The masked field's editing model (toolkit-free, a target of its own in
# forms/, so the fuzz build needs no forms library).
kelvo_add_fuzzer(mask fuzz_mask.cpp kelvo_mask_model)
