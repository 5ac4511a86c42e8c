# The calculator cores' fuzz targets: the card check over any bytes, and the
# text-level conversion over any bytes in any direction.
kelvo_add_fuzzer(card fuzz_card.cpp kelvo_card_core)
kelvo_add_fuzzer(convert fuzz_convert.cpp kelvo_metric_core)

# The masked field's editing model (toolkit-free), built on its own so that
# the fuzz build, which has no GUI, needs no forms library.
add_library(kelvo_mask_model_fuzz STATIC ${PROJECT_SOURCE_DIR}/forms/mask_model.cpp)
target_include_directories(kelvo_mask_model_fuzz PUBLIC ${PROJECT_SOURCE_DIR})
kelvo_add_fuzzer(mask fuzz_mask.cpp kelvo_mask_model_fuzz)
