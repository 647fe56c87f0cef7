// The text of an effect's translation as the golden files hold it: for every entry point,
// in the order its passes first name them, the GLSL, the uniform arrays, samplers and
// varyings, and the reflection; for one that fails, why.
#pragma once

#include <string>

#include "platform/d3dx10/effect/translated_shader.h"

// source is the effect file's text; name the file name that messages carry. A pixel shader
// of a pass with a geometry shader is translated as fed by it.
std::string TranslateEffect(const std::string& source, const std::string& name,
                            const fx::TranslateOptions& options = {});
