// The fixtures' translations for the desktop, and the viewer's effect for WebGL 2: GLSL ES
// 3.00 with the clip-space fix-up (WebGL has no clip control), which the web build's test
// of its compile in the page compares with the same file.
#include "tests/effects/golden_cases.h"

#include <fstream>
#include <sstream>

#include "tests/effects/translation_text.h"

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  for (const char* fixture : {"points", "textured", "packing", "matrices", "geometry", "sprite"}) {
    const std::string file = std::string(fixture) + ".fx";
    cases.push_back({fixture, "fixtures/" + file, file, {}, "fixtures/golden/" + file + ".golden"});
  }
  cases.push_back({"ViewersEffectAsGlslEsForWebGl", "../../media/Kelvorn.fx", "Kelvorn.fx",
                   {.fixUpClipDepth = true, .dialect = fx::GlslDialect::Essl300},
                   "fixtures/golden/Kelvorn.fx.essl300.golden"});
  return cases;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string TranslationOf(const GoldenCase& goldenCase, const std::string& folder) {
  return TranslateEffect(ReadWholeFile(folder + "/" + goldenCase.sourcePath), goldenCase.fileName,
                         goldenCase.options);
}
