# Writes a C++ source that holds one file's bytes: -DIN=file -DOUT=source
# -DNAME=symbol gives `const unsigned char NAME[]` and `const int NAME_size`.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
get_filename_component(from ${IN} NAME)
set(body "// Made from ${from} by cmake/EmbedFile.cmake; do not edit.\n")
string(APPEND body "extern const unsigned char ${NAME}[] = {${hex}0};\n")
string(APPEND body "extern const int ${NAME}_size = ${bytes};\n")
file(WRITE ${OUT}.new "${body}")
file(RENAME ${OUT}.new ${OUT})
