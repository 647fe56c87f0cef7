// Fuzz target of the effect parser, the first stage that reads an effect file.
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/d3dx10/effect/effect_parser.h"

namespace {

// Blanking replaces the effect-level syntax with blanks, so glslang's line numbers still
// point into the user's file.
bool KeepsLines(std::string_view source, std::string_view hlsl) {
  if (hlsl.size() != source.size()) return false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    if ((source[i] == '\n') != (hlsl[i] == '\n')) return false;
    if (hlsl[i] != source[i] && hlsl[i] != ' ') return false;
  }
  return true;
}

template <typename States>
bool NamesAState(int index, const States& states) {
  return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < states.size());
}

}  // namespace

int FuzzEffectParser(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  fx::Diagnostics diagnostics("fuzz.fx", source);
  fx::ParsedEffect parsed;
  const bool accepted = fx::ParseEffect(source, diagnostics, parsed);
  FUZZ_CHECK(accepted == !diagnostics.HasErrors());
  if (!accepted) return 0;
  FUZZ_CHECK(KeepsLines(source, parsed.hlsl));
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      FUZZ_CHECK(NamesAState(pass.blendState, parsed.blendStates));
      FUZZ_CHECK(NamesAState(pass.depthStencilState, parsed.depthStencilStates));
      FUZZ_CHECK(NamesAState(pass.rasterizerState, parsed.rasterizerStates));
    }
  }
  return 0;
}
