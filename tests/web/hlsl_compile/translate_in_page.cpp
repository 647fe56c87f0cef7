// orbital-web-translate: the effect stages of the web build in a page, for the browser test
// of the HLSL compile (hlsl_compile_test.js). The page calls orbital_translate_effect with an
// effect file's text and gets its translation as the golden files hold it.
#include <emscripten/emscripten.h>

#include <string>

#include "tests/effects/translation_text.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* orbital_translate_effect(const char* source,
                                                                   const char* name) {
  static std::string text;
  text = TranslateEffect(source, name,
                         {.fixUpClipDepth = true, .dialect = fx::GlslDialect::Essl300});
  return text.c_str();
}
