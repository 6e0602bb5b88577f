# Turns every .glsl file of a folder into a C++ string, so that the shaders travel inside the
# binary and no shader is ever read from disk at run time. scene.vert.glsl becomes
# vb::render::shaders::scene_vert, declared in HEADER and defined in SOURCE.
#   cmake -DSHADER_DIR=... -DHEADER=.../render/shaders.h -DSOURCE=.../shaders.cpp -P embed_shaders.cmake
file(GLOB shaders ${SHADER_DIR}/*.glsl)
list(SORT shaders)
set(declarations "")
set(definitions "")
foreach(shader IN LISTS shaders)
  get_filename_component(file ${shader} NAME)
  string(REGEX REPLACE "\\.glsl$" "" symbol ${file})
  string(MAKE_C_IDENTIFIER ${symbol} symbol)
  file(READ ${shader} bytes HEX)
  # Bytes rather than a raw string literal: no text in a shader can end the literal early.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND declarations "extern const char ${symbol}[];  // ${file}\n")
  string(APPEND definitions "const char ${symbol}[] = {${bytes}'\\0'};\n")
endforeach()
set(header "// Made by cmake/embed_shaders.cmake from src/render/shaders/*.glsl; edit those instead.\n#pragma once\n\nnamespace vb::render::shaders {\n\n${declarations}\n}  // namespace vb::render::shaders\n")
set(source "// Made by cmake/embed_shaders.cmake from src/render/shaders/*.glsl; edit those instead.\n#include \"render/shaders.h\"\n\nnamespace vb::render::shaders {\n\n${definitions}\n}  // namespace vb::render::shaders\n")
# Written only when changed, so that an unchanged shader rebuilds nothing.
foreach(kind IN ITEMS header source)
  string(TOUPPER ${kind} var)
  set(old "")
  if(EXISTS ${${var}})
    file(READ ${${var}} old)
  endif()
  if(NOT old STREQUAL "${${kind}}")
    file(WRITE ${${var}} "${${kind}}")
  endif()
endforeach()
