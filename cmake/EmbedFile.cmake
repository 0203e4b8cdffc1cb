# Writes OUTPUT: a C++ file that registers the bytes of INPUT under PATH.
# Its names carry IDENT, so that several such files compile as one unit.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${PATH}; do not edit.
#include \"engine/resources/EmbeddedFiles.h\"
namespace {
const char kData_${IDENT}[] = {${bytes} '\\0'};
const engine::EmbeddedFileRegistration kRegistration_${IDENT}{\"${PATH}\", std::string_view(kData_${IDENT}, ${size})};
}  // namespace
")
