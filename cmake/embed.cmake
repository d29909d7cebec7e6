# Writes OUTPUT: a C++ function SYMBOL() returning the bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT} "#include <string_view>\nstatic const char data[] = {${bytes} 0};\nstd::string_view ${SYMBOL}() { return {data, ${size}}; }\n")
