# Builds the English texts into the game, so that it can still speak when assets/lang/en.json
# cannot be read: INPUT becomes vb::builtin_english_texts() in SOURCE.
#   cmake -DINPUT=.../assets/lang/en.json -DSOURCE=.../builtin_texts.cpp -P embed_texts.cmake
file(READ ${INPUT} bytes HEX)
# Bytes rather than a raw string literal: no text can end the literal early.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
set(source "// Made by cmake/embed_texts.cmake from assets/lang/en.json; edit that instead.\n#include \"engine/ui/text_catalogue.h\"\n\nnamespace vb {\nnamespace {\nconst char kEnglish[] = {${bytes}'\\0'};\n}  // namespace\n\nstd::string_view builtin_english_texts() { return {kEnglish, sizeof kEnglish - 1}; }\n\n}  // namespace vb\n")
set(old "")
if(EXISTS ${SOURCE})
  file(READ ${SOURCE} old)
endif()
if(NOT old STREQUAL "${source}")
  file(WRITE ${SOURCE} "${source}")
endif()
