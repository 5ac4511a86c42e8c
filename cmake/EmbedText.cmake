# Writes the bytes of IN as a C++ string_view named SYMBOL into the header OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR byte_count "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT}.tmp
"// Generated from ${REL}; edit that file instead.\n#pragma once\n#include <string_view>\n\n"
"inline constexpr char ${SYMBOL}Bytes[] = {\n  ${bytes}'\\0'};\n"
"inline constexpr std::string_view ${SYMBOL}{${SYMBOL}Bytes, ${byte_count}};\n"
"inline constexpr std::string_view ${SYMBOL}File{\"${REL}\"};\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
