// The GLSL that the effect system makes of the viewer's effect file, for raw-GL references.
#pragma once

#include <string>

struct KelvornGlsl {
  std::string vertexShader;
  std::string pixelShader;
  std::string constantsName;  // the flattened $Global: World, View, Projection, vMeshColor
};

// Parses, compiles and translates the effect at effectPath as the effect system does.
bool TranslateKelvorn(const std::string& effectPath, KelvornGlsl* glsl, std::string* error);
