// Runs the stages in order and assembles the effect from their results. Each entry point
// is compiled once however many passes use it.
#include "platform/d3dx10/effect/effect_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/d3d10/gl_interop.h"
#include "platform/d3dx10/effect/effect_object.h"
#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/input_signature_bytes.h"
#include "platform/d3dx10/effect/pass_translation.h"
#include "platform/d3dx10/effect/program_linker.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/translated_shader.h"

namespace fx {
namespace {

// The device has this many sampler slots; each texture unit of a program takes one.
constexpr unsigned int kSamplerSlotCount = D3D10_COMMONSHADER_SAMPLER_SLOT_COUNT;

// What one entry point leaves behind: the translation goes to the linker and the varying check,
// the reflection supplies the variables, the vertex inputs and the geometry input.
struct CompiledStage {
  TranslatedShader translated;
  ShaderReflection reflection;
};

// Null for a stage that failed, and for a pass without a geometry shader.
struct PassStages {
  // Borrowed from the builder's stages_ map. The map holds each stage through a unique_ptr, so
  // these pointers stay good while further stages are added.
  const CompiledStage* vertex = nullptr;
  const CompiledStage* geometry = nullptr;
  const CompiledStage* pixel = nullptr;
};

// The text must equal the profile written in the effect exactly, as CompileShaderOfPass compares
// the two.
const char* ProfileOf(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex:
      return "vs_4_0";
    case ShaderStage::Geometry:
      return "gs_4_0";
    case ShaderStage::Pixel:
      break;
  }
  return "ps_4_0";
}
const char* StageName(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex:
      return "vertex";
    case ShaderStage::Geometry:
      return "geometry";
    case ShaderStage::Pixel:
      break;
  }
  return "pixel";
}

// Gives the usual form of a result, such as 0x80004005 for E_FAIL. The cast is there because
// HRESULT is signed and %X takes an unsigned value.
std::string HresultText(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned int>(result));
  return text;
}

// Serves a single Run. Parsing fills parsed_, compiling fills stages_ and passStages_, and
// Populate turns these into the effect. The passes name their states by index, so the four state
// vectors must keep the order of the parsed lists.
class EffectBuilder {
 public:
  EffectBuilder(const EffectSource& source, ID3D10Device* device, Diagnostics& diagnostics)
      : source_(source), device_(device), diagnostics_(diagnostics) {}

  HRESULT Run(ID3D10Effect** result) {
    if (!ParseEffect(source_.text, diagnostics_, parsed_)) return E_FAIL;
    // Does not stop at the first failure, so one attempt reports the errors of all passes.
    CompileAllPasses();
    // The map is also empty when each pass was turned away for a missing shader or a wrong
    // profile, since neither adds a key.
    if (stages_.empty()) CheckSourceWithoutPasses();
    // Populate relies on this gate. Each path that leaves a vertex or pixel stage null records an
    // error first, so past this point SetUpPass can dereference both without a test.
    if (diagnostics_.HasErrors()) return E_FAIL;
    Effect* effect = new Effect(device_);
    const HRESULT populated = Populate(*effect);
    if (FAILED(populated)) {
      // Drops the half-filled effect. The caller's pointer is written only on success.
      effect->Release();
      return populated;
    }
    *result = effect;
    return S_OK;
  }

 private:
  void CompileAllPasses() {
    for (const TechniqueSource& technique : parsed_.techniques) {
      // Every technique gets an entry, even one without passes, and failed passes are pushed as
      // well. That keeps passStages_[t][p] in step with parsed_.techniques[t].passes[p].
      std::vector<PassStages>& stages = passStages_.emplace_back();
      for (const PassSource& pass : technique.passes) stages.push_back(CompilePass(pass));
    }
  }

  // The pass's stages, each translated for the stages around it, and checked to link: D3D
  // links them by semantic where GL would silently read garbage instead.
  PassStages CompilePass(const PassSource& pass) {
    const bool hasGeometry = pass.geometryShader.has_value();
    const GlslDialect deviceGlsl = GlShadersAreEssl300() ? GlslDialect::Essl300 : GlslDialect::Glsl330;
    // The second argument is true when GL's clip depth is not zero to one. Direct3D shaders write
    // depth from 0 to w, while GL by default expects -w to w, so the translation has to know.
    const PassTranslation translation =
        PassTranslationOf(hasGeometry, !GlDepthIsZeroToOne(device_), deviceGlsl);
    PassStages stages;
    stages.vertex =
        CompileShaderOfPass(pass, pass.vertexShader, ShaderStage::Vertex, translation.vertex);
    // A pass may go without a geometry shader, but CompileShaderOfPass reports a missing shader as
    // an error, so it is called only when there is one.
    if (hasGeometry) {
      stages.geometry = CompileShaderOfPass(pass, pass.geometryShader, ShaderStage::Geometry,
                                            translation.geometry);
    }
    stages.pixel =
        CompileShaderOfPass(pass, pass.pixelShader, ShaderStage::Pixel, translation.pixel);
    // Each stage is compared with the one directly before it. With a geometry shader the pixel
    // shader reads that shader's outputs, so vertex outputs it does not pass on are out of reach.
    if (hasGeometry) {
      CheckVaryings(pass.geometryShader, ShaderStage::Geometry, stages.geometry,
                    pass.vertexShader, stages.vertex);
      CheckVaryings(pass.pixelShader, ShaderStage::Pixel, stages.pixel, pass.geometryShader,
                    stages.geometry);
    } else {
      CheckVaryings(pass.pixelShader, ShaderStage::Pixel, stages.pixel, pass.vertexShader,
                    stages.vertex);
    }
    return stages;
  }

  // No pass compiled anything, yet the HLSL must still be sound.
  void CheckSourceWithoutPasses() {
    const CompiledShader checked = CompileHlsl(
        {parsed_.hlsl, diagnostics_.SourceName(), "", ShaderStage::Pixel, source_.preamble});
    ReportCompilerMessages(checked, 0);
  }

  void ReportCompilerMessages(const CompiledShader& compiled, int defaultLine) {
    for (const CompilerMessage& message : compiled.messages) {
      const int line = message.line > 0 ? message.line : defaultLine;
      if (message.isError) {
        diagnostics_.Error(line, message.text);
      } else {
        diagnostics_.Warning(line, message.text);
      }
    }
  }

  const CompiledStage* CompileShaderOfPass(const PassSource& pass,
                                           const std::optional<ShaderReference>& shader,
                                           ShaderStage stage, const TranslateOptions& options) {
    if (!shader) {
      diagnostics_.Error(pass.line, "pass '" + pass.name + "' has no " + StageName(stage) +
                                        " shader; passes without one are not supported");
      return nullptr;
    }
    // Checked before compiling, so that a ps_4_0 shader given as a vertex shader gets this message
    // and not the compiler's complaints.
    if (shader->profile != ProfileOf(stage)) {
      diagnostics_.Error(shader->line, "unknown " + std::string(StageName(stage)) +
                                           " shader profile '" + shader->profile +
                                           "': fx_4_0 passes use " + ProfileOf(stage));
      return nullptr;
    }
    // The options belong to the key because passes that share a vertex shader may need different
    // translations, for instance when only one has a geometry shader. A new option that can differ
    // between passes must be added here, or a pass would get another's translation.
    const StageKey key{stage, shader->entryPoint, options.fixUpClipDepth,
                       options.fedByGeometryShader};
    // A stored null is returned as well: a failed entry point is not compiled again for the next
    // pass.
    if (const auto found = stages_.find(key); found != stages_.end()) return found->second.get();
    // The slot is added before compiling, so even a failed shader makes stages_ non-empty and Run
    // skips its check for effects without passes. Later insertions do not move map entries.
    std::unique_ptr<CompiledStage>& compiled = stages_[key];
    compiled = CompileStage(*shader, stage, options);
    return compiled.get();
  }

  std::unique_ptr<CompiledStage> CompileStage(const ShaderReference& shader, ShaderStage stage,
                                              const TranslateOptions& options) {
    CompiledShader compiled = CompileHlsl({parsed_.hlsl, diagnostics_.SourceName(),
                                           shader.entryPoint, stage, source_.preamble, options});
    // Comes before the failure checks, so warnings are reported whether or not the shader can be
    // used.
    ReportCompilerMessages(compiled, shader.line);
    const UnusableShader& unusable = compiled.unusable;
    // The checks go from the most exact reason to the least: a named semantic, then a reason
    // alone, then a plain failure. Only the first that applies is reported.
    if (!unusable.semantic.empty()) {
      diagnostics_.Error(LineMentioning(unusable.semantic, shader.line),
                         unusable.semantic + " is not supported (" + unusable.reason + "): " +
                             shader.entryPoint + " uses it");
      return nullptr;
    }
    if (!unusable.reason.empty()) {
      diagnostics_.Error(shader.line, shader.entryPoint + ": " + unusable.reason);
      return nullptr;
    }
    if (!compiled.succeeded) {
      // Recorded even if the compiler gave no message of its own, because Run finds out about
      // failures only through the diagnostics.
      diagnostics_.Error(shader.line,
                         "compiling " + shader.entryPoint + " as " + shader.profile + " failed");
      return nullptr;
    }
    return std::make_unique<CompiledStage>(
        CompiledStage{std::move(compiled.translated), std::move(compiled.reflection)});
  }

  // The first line of the source that names the word, as HLSL reads names of semantics
  // (in any case); fallback when none does.
  int LineMentioning(const std::string& word, int fallback) const {
    const auto lower = [](char c) {
      // The cast matters for bytes above 127, such as those of UTF-8 comments: tolower is
      // undefined for negative values other than EOF.
      return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    const std::string& hlsl = parsed_.hlsl;
    const auto found = std::search(hlsl.begin(), hlsl.end(), word.begin(), word.end(),
                                   [&](char a, char b) { return lower(a) == lower(b); });
    if (found == hlsl.end()) return fallback;
    return 1 + static_cast<int>(std::count(hlsl.begin(), found, '\n'));
  }

  // Every input of the reading stage must be an output of the stage before it. A stage
  // is null when it failed (and so was reported already).
  void CheckVaryings(const std::optional<ShaderReference>& reader, ShaderStage readerStage,
                     const CompiledStage* read, const std::optional<ShaderReference>& writer,
                     const CompiledStage* written) {
    if (read == nullptr || written == nullptr) return;
    const std::vector<std::string>& outputs = written->translated.outputVaryings;
    // The check runs one way. A vertex shader writing A and B suits a pixel shader that reads only
    // A, but one that reads C is an error.
    for (const std::string& input : read->translated.inputVaryings) {
      if (std::find(outputs.begin(), outputs.end(), input) == outputs.end()) {
        // Both references hold a value here, since a stage is non-null only if its pass named a
        // shader for it.
        diagnostics_.Error(reader->line, std::string(StageName(readerStage)) + " shader input " +
                                             input + " of " + reader->entryPoint +
                                             " is not written by " + writer->entryPoint);
      }
    }
  }

  // The order matters: initial values need the variables to exist, and the passes look up states
  // by index, so all states come before the first technique. After a failure the remaining steps
  // are skipped and its result is returned.
  HRESULT Populate(Effect& effect) {
    AddVariables(effect);
    for (const InitialValue& initial : parsed_.initialValues) {
      // An initial value whose name matches no variable is passed over without a message.
      if (EffectVariable* variable = effect.VariableNamed(initial.name))
        variable->SetInitialValues(initial.values);
    }
    HRESULT result = CreateStates(parsed_.blendStates, &ID3D10Device::CreateBlendState,
                                  "BlendState", effect, blendStates_);
    if (SUCCEEDED(result)) {
      result = CreateStates(parsed_.depthStencilStates, &ID3D10Device::CreateDepthStencilState,
                            "DepthStencilState", effect, depthStencilStates_);
    }
    if (SUCCEEDED(result)) {
      result = CreateStates(parsed_.rasterizerStates, &ID3D10Device::CreateRasterizerState,
                            "RasterizerState", effect, rasterizerStates_);
    }
    if (SUCCEEDED(result)) {
      result = CreateStates(parsed_.samplerStates, &ID3D10Device::CreateSamplerState,
                            "SamplerState", effect, samplerStates_);
    }
    for (std::size_t t = 0; t < parsed_.techniques.size() && SUCCEEDED(result); ++t) {
      result = AddTechnique(effect, parsed_.techniques[t], passStages_[t]);
    }
    return result;
  }

  // Every member of every constant buffer and every texture, used by the shaders or not.
  void AddVariables(Effect& effect) {
    for (const auto& [key, stage] : stages_) {
      for (const ConstantBufferLayout& layout : stage->reflection.constantBuffers) {
        // The size in bytes is rounded up to whole registers of 16 bytes: 20 bytes give 35 / 16 =
        // 2 registers, and 16 bytes give 1.
        ConstantBuffer& buffer = effect.ConstantBufferNamed(layout.name, (layout.size + 15) / 16);
        for (const ConstantMember& member : layout.members) {
          // Stages that share a buffer each list its members, so a name met again keeps the
          // variable made first.
          if (effect.VariableNamed(member.name) != nullptr) continue;
          effect.AddVariable(member.name, std::make_unique<EffectVariable>(
                                              buffer, member, effect.InvalidVariable()));
        }
      }
      for (const std::string& texture : stage->reflection.textures) {
        if (effect.VariableNamed(texture) != nullptr) continue;
        effect.AddVariable(texture, std::make_unique<EffectVariable>(effect.TextureNamed(texture),
                                                                     effect.InvalidVariable()));
      }
    }
  }

  // One body serves the four kinds of state: Desc and State are deduced from the device method
  // passed as create. It stops at the first state the device refuses, so states matches sources
  // index by index only on success.
  template <typename Desc, typename State>
  HRESULT CreateStates(const std::vector<StateSource<Desc>>& sources,
                       HRESULT (ID3D10Device::*create)(const Desc*, State**), const char* kind,
                       Effect& effect, std::vector<State*>& states) {
    for (const StateSource<Desc>& source : sources) {
      State* state = nullptr;
      const HRESULT result = (device_->*create)(&source.desc, &state);
      if (FAILED(result)) {
        diagnostics_.Error(source.line, std::string(kind) + " " + source.name +
                                            ": the device cannot make it (" + HresultText(result) +
                                            ")");
        return result;
      }
      // The builder never releases a state itself. The vector keeps a bare pointer for lookup
      // while the passes are set up.
      effect.HoldState(state);
      states.push_back(state);
    }
    return S_OK;
  }

  HRESULT AddTechnique(Effect& effect, const TechniqueSource& technique,
                       const std::vector<PassStages>& stages) {
    std::vector<std::unique_ptr<EffectPass>> passes;
    for (std::size_t p = 0; p < technique.passes.size(); ++p) {
      PassSetup setup;
      // The technique is added only after all its passes are set up, so a failing pass leaves no
      // partial technique in the effect.
      if (!SetUpPass(effect, technique.passes[p], stages[p], setup)) return E_FAIL;
      passes.push_back(std::make_unique<EffectPass>(std::move(setup)));
    }
    effect.AddTechnique(
        std::make_unique<EffectTechnique>(technique.name, std::move(passes), effect.InvalidPass()));
    return S_OK;
  }

  // Needs non-null vertex and pixel stages; only the geometry stage may be null. On false the
  // reason has been recorded.
  bool SetUpPass(Effect& effect, const PassSource& pass, const PassStages& stages,
                 PassSetup& setup) {
    LinkedProgram linked;
    std::string error;
    const PassShaders shaders{&stages.vertex->translated,
                              stages.geometry != nullptr ? &stages.geometry->translated : nullptr,
                              &stages.pixel->translated};
    // The signature is encoded only if linking worked. Both calls share the error text, so the
    // message holds the reason of the one that failed.
    if (!LinkProgram(shaders, linked, error) ||
        !EncodeInputSignature(stages.vertex->reflection.vertexInputs, setup.inputSignature,
                              error)) {
      diagnostics_.Error(pass.line, "pass '" + pass.name + "': " + error);
      return false;
    }
    // Each entry pairs a texture with a sampler, so the limit applies to pairs and not to
    // textures.
    if (linked.samplers.size() > kSamplerSlotCount) {
      diagnostics_.Error(pass.line, "pass '" + pass.name + "' samples textures in more than " +
                                        std::to_string(kSamplerSlotCount) + " ways");
      return false;
    }
    setup.name = pass.name;
    setup.device = device_;
    setup.program = std::move(linked.program);
    if (stages.geometry != nullptr) setup.geometryInput = stages.geometry->reflection.geometryInput;
    for (const ProgramUniformArray& array : linked.uniformArrays) {
      // AddVariables has already sized the buffers from the reflection, so this lookup asks for 0
      // registers.
      ConstantBuffer& buffer = effect.ConstantBufferNamed(array.blockName, 0);
      // Takes the smaller count so an upload cannot read past the CPU copy: an array of 8 vec4
      // over a buffer of 6 registers uploads 6.
      const int count = std::min(array.vec4Count, static_cast<int>(buffer.RegisterCount()));
      // The pass keeps the buffer's address, so the effect must not move its buffers afterwards.
      setup.constantArrays.push_back({&buffer, array.location, count, array.elementType});
    }
    for (const ProgramSampler& sampler : linked.samplers) {
      setup.textureUnits.push_back({sampler.unit, &effect.TextureNamed(sampler.textureName),
                                    SamplerStateNamed(sampler.samplerName)});
    }
    // A negative index means the pass names no such state. Null then stands for the Direct3D
    // default, and the same goes for the two states below.
    setup.blendState = pass.blendState >= 0 ? blendStates_[pass.blendState] : nullptr;
    std::copy(std::begin(pass.blendFactor), std::end(pass.blendFactor), setup.blendFactor);
    setup.sampleMask = pass.sampleMask;
    setup.depthStencilState =
        pass.depthStencilState >= 0 ? depthStencilStates_[pass.depthStencilState] : nullptr;
    setup.stencilRef = pass.stencilRef;
    setup.rasterizerState =
        pass.rasterizerState >= 0 ? rasterizerStates_[pass.rasterizerState] : nullptr;
    return true;
  }

  // Null (the device's default sampler) for Load, which samples without one.
  ID3D10SamplerState* SamplerStateNamed(const std::string& name) const {
    for (std::size_t i = 0; i < parsed_.samplerStates.size(); ++i) {
      // The index found in the parsed list is valid for samplerStates_ because CreateStates filled
      // it in the same order.
      if (parsed_.samplerStates[i].name == name) return samplerStates_[i];
    }
    return nullptr;
  }

  // Held by reference, so the source and the diagnostics must outlive the builder.
  const EffectSource& source_;
  ID3D10Device* device_;
  Diagnostics& diagnostics_;
  ParsedEffect parsed_;
  // An entry point compiled for one stage and translated with one set of options.
  using StageKey = std::tuple<ShaderStage, std::string, bool, bool>;
  std::map<StageKey, std::unique_ptr<CompiledStage>> stages_;  // null: failed
  std::vector<std::vector<PassStages>> passStages_;  // [technique][pass]
  std::vector<ID3D10BlendState*> blendStates_;
  std::vector<ID3D10DepthStencilState*> depthStencilStates_;
  std::vector<ID3D10RasterizerState*> rasterizerStates_;
  std::vector<ID3D10SamplerState*> samplerStates_;
};

}  // namespace

HRESULT BuildEffect(const EffectSource& source, ID3D10Device* device, Diagnostics& diagnostics,
                    ID3D10Effect** effect) {
  // The builder and its compiled stages are gone once this statement ends, so whatever the effect
  // needs later must have been copied or moved into it by then.
  return EffectBuilder(source, device, diagnostics).Run(effect);
}

}  // namespace fx
