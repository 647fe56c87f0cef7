// SPIR-V to GLSL 330 or GLSL ES 3.00 through SPIRV-Cross, shaped for linking into one GL
// program per pass.
#include "platform/d3dx10/effect/shader_translator.h"

#include <optional>
#include <string_view>

#include "platform/d3dx10/effect/spirv_module.h"

namespace fx {
namespace {

// Turns one shader's SPIR-V into GLSL whose names let the stages of a pass link together: constant
// buffers become vec4 arrays, texture and sampler pairs become combined samplers, and varyings are
// named by semantic. TranslateToGlsl sets the order. Flattening, combining and renaming all change
// the compiler state inside one SpirvModule, so they must come before EmitGlsl compiles it. Point
// size and geometry-shader depth are then handled by editing the finished text, and the arrays'
// GLSL names are read back last. FindUncarriedSystemValue works apart from this, on the raw SPIR-V
// words.
std::string NameOf(spvc_compiler compiler, spvc_variable_id id) {
  const char* name = spvc_compiler_get_name(compiler, id);
  return name != nullptr ? name : "";
}

// The one scalar type of every member of a struct, or UNKNOWN when they differ.
spvc_basetype CommonScalarType(spvc_compiler compiler, spvc_type_id typeId) {
  spvc_type type = spvc_compiler_get_type_handle(compiler, typeId);
  // Ends the recursion: scalars, vectors, matrices and arrays of them all report their scalar type
  // here, and only structs are walked.
  if (spvc_type_get_basetype(type) != SPVC_BASETYPE_STRUCT) return spvc_type_get_basetype(type);
  spvc_basetype common = SPVC_BASETYPE_UNKNOWN;
  for (unsigned i = 0; i < spvc_type_get_num_member_types(type); ++i) {
    const spvc_basetype member = CommonScalarType(compiler, spvc_type_get_member_type(type, i));
    // UNKNOWN in common means that no member has been seen yet, but from a member it means a mixed
    // or empty struct, so that case is tested first. A float followed by an int ends here, as FP32
    // and INT32 differ.
    if (member == SPVC_BASETYPE_UNKNOWN || (common != SPVC_BASETYPE_UNKNOWN && member != common)) {
      return SPVC_BASETYPE_UNKNOWN;
    }
    common = member;
  }
  return common;
}

// UNKNOWN falls to the default as well, so a mixed buffer and an unsupported scalar type are
// refused alike by FlattenConstantBuffers.
std::optional<UniformElementType> ElementTypeOf(spvc_basetype base) {
  switch (base) {
    case SPVC_BASETYPE_FP32:
      return UniformElementType::Float;
    case SPVC_BASETYPE_INT32:
      return UniformElementType::Int;
    case SPVC_BASETYPE_UINT32:
      return UniformElementType::UInt;
    default:
      return std::nullopt;
  }
}

// Direct3D packs constant buffers more tightly than std140 can say: a vec4 array keeps
// every byte where the HLSL offsets put it. SPIRV-Cross flattens only buffers whose
// members share one scalar type.
bool FlattenConstantBuffers(const SpirvModule& module, std::vector<UniformArray>& arrays,
                            std::string& error) {
  spvc_compiler compiler = module.Compiler();
  for (const spvc_reflected_resource& block : module.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
    const std::string blockName = block.name;
    const std::optional<UniformElementType> elementType =
        ElementTypeOf(CommonScalarType(compiler, block.base_type_id));
    if (!elementType) {
      error = "constant buffer " + blockName +
              " mixes float, int and bool members, which is not supported: give each kind a "
              "cbuffer of its own";
      return false;
    }
    std::size_t size = 0;
    spvc_type type = spvc_compiler_get_type_handle(compiler, block.base_type_id);
    // Flattening only marks the block; the vec4 array appears when EmitGlsl compiles, so this has
    // to run before it.
    if (spvc_compiler_get_declared_struct_size(compiler, type, &size) != SPVC_SUCCESS ||
        spvc_compiler_flatten_buffer_block(compiler, block.id) != SPVC_SUCCESS) {
      error = "constant buffer " + blockName + ": " + module.LastError();
      return false;
    }
    if (size > 0xFFFFFFFFu) {
      error = "constant buffer " + blockName + " is larger than Direct3D 10's 32-bit sizes";
      return false;
    }
    // The size is rounded up to whole vec4s: 20 bytes give (20 + 15) / 16 = 2, and 16 bytes give
    // 1. The empty glslName is filled in by TranslateToGlsl, which finds the entry by its
    // position, so each block must add exactly one.
    arrays.push_back({blockName, "", static_cast<std::uint32_t>((size + 15) / 16), *elementType});
  }
  return true;
}

// GLSL 330 and GLSL ES 3.00 match varyings between stages by name, while HLSL matches them by
// semantic. A vertex output and a pixel input that share TEXCOORD0 both become v_TEXCOORD0,
// whatever the source calls them.
void NameVaryingsBySemantic(const SpirvModule& module, spvc_resource_type kind,
                            const std::string& prefix, std::vector<std::string>& varyings) {
  for (const spvc_reflected_resource& varying : module.Resources(kind)) {
    const SemanticParts parts = SplitSemantic(module.Semantic(varying.id));
    // A variable without a semantic keeps its name and is not listed among the varyings.
    if (parts.name.empty()) continue;
    const std::string semantic = parts.name + std::to_string(parts.index);
    spvc_compiler_set_name(module.Compiler(), varying.id, (prefix + semantic).c_str());
    varyings.push_back(semantic);
  }
}

// A vertex shader's attributes keep their names; they are bound by location.
void NameVaryingsOfStage(const SpirvModule& module, ShaderStage stage,
                         const TranslateOptions& options, TranslatedShader& translated) {
  // With a geometry shader the chain is v_ from vertex to geometry, then g_ from geometry to
  // pixel; without one the pixel shader reads v_ directly. The second prefix is needed because a
  // geometry shader can take and emit the same semantic, and one name cannot serve both.
  if (stage != ShaderStage::Vertex) {
    const bool readsGeometryOutputs = stage == ShaderStage::Pixel && options.fedByGeometryShader;
    NameVaryingsBySemantic(module, SPVC_RESOURCE_TYPE_STAGE_INPUT,
                           readsGeometryOutputs ? "g_" : "v_", translated.inputVaryings);
  }
  // A pixel shader's outputs go to render targets, not to another stage, so they keep their names.
  if (stage != ShaderStage::Pixel) {
    NameVaryingsBySemantic(module, SPVC_RESOURCE_TYPE_STAGE_OUTPUT,
                           stage == ShaderStage::Geometry ? "g_" : "v_",
                           translated.outputVaryings);
  }
}

bool CombineTexturesWithSamplers(const SpirvModule& module, std::vector<CombinedSampler>& samplers,
                                 std::string& error) {
  spvc_compiler compiler = module.Compiler();
  // Load takes no sampler, but GLSL can fetch only through a combined one, so SPIRV-Cross needs a
  // dummy to pair with the texture. The id stays 0 when no Load needs it, and 0 is not a valid
  // SPIR-V id, so it matches no real sampler below.
  spvc_variable_id fetchSampler = 0;
  const spvc_combined_image_sampler* pairs = nullptr;
  std::size_t count = 0;
  // The order matters: the dummy must exist before the pairs are built, and the pairs before they
  // can be listed.
  if (spvc_compiler_build_dummy_sampler_for_combined_images(compiler, &fetchSampler) !=
          SPVC_SUCCESS ||
      spvc_compiler_build_combined_image_samplers(compiler) != SPVC_SUCCESS ||
      spvc_compiler_get_combined_image_samplers(compiler, &pairs, &count) != SPVC_SUCCESS) {
    error = module.LastError();
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    CombinedSampler sampler;
    sampler.textureName = NameOf(compiler, pairs[i].image_id);
    if (pairs[i].sampler_id != fetchSampler)
      sampler.samplerName = NameOf(compiler, pairs[i].sampler_id);
    // Each pair gets a uniform of its own: texture Diffuse with sampler Linear gives
    // t_Diffuse_Linear, and a Load from it gives t_Diffuse_load. One texture used with two
    // samplers therefore appears twice.
    sampler.glslName = "t_" + sampler.textureName + "_" +
                       (sampler.samplerName.empty() ? "load" : sampler.samplerName);
    // The emitted uniform takes this name, which must equal the recorded glslName for the sampler
    // to be found in the linked program.
    spvc_compiler_set_name(compiler, pairs[i].combined_id, sampler.glslName.c_str());
    samplers.push_back(std::move(sampler));
  }
  return true;
}

// The chain stops at the first option that is refused, and EmitGlsl then reports the module's last
// error.
bool SetOptions(spvc_compiler_options options, const TranslateOptions& translateOptions) {
  const bool es = translateOptions.dialect == GlslDialect::Essl300;
  const auto flag = [](bool value) { return value ? SPVC_TRUE : SPVC_FALSE; };
  // Without the 420pack extension the GLSL carries no binding qualifiers, so texture units are
  // assigned when the program is linked. The depth option turns Direct3D's clip range of 0 to w
  // into OpenGL's -w to w.
  return spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION,
                                        es ? 300 : 330) == SPVC_SUCCESS &&
         spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, flag(es)) ==
             SPVC_SUCCESS &&
         // Direct3D computes in full precision throughout.
         spvc_compiler_options_set_bool(
             options, SPVC_COMPILER_OPTION_GLSL_ES_DEFAULT_FLOAT_PRECISION_HIGHP, SPVC_TRUE) ==
             SPVC_SUCCESS &&
         spvc_compiler_options_set_bool(
             options, SPVC_COMPILER_OPTION_GLSL_ES_DEFAULT_INT_PRECISION_HIGHP, SPVC_TRUE) ==
             SPVC_SUCCESS &&
         spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION,
                                        SPVC_FALSE) == SPVC_SUCCESS &&
         spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_FIXUP_DEPTH_CONVENTION,
                                        flag(translateOptions.fixUpClipDepth)) == SPVC_SUCCESS;
}

// Direct3D draws a point as one pixel; GLSL ES leaves the size of a point undefined unless
// the vertex shader writes it. Written first, so that a shader's own PSIZE still wins.
void SizePointsAsDirect3D(std::string& glsl) {
  constexpr std::string_view kMain = "void main()\n{\n";
  // Relies on the exact text that SPIRV-Cross writes for the head of main; if it is not found, the
  // shader is left as it is and no error is raised.
  const std::size_t at = glsl.find(kMain);
  if (at != std::string::npos) glsl.insert(at + kMain.size(), "    gl_PointSize = 1.0;\n");
}

bool EmitGlsl(const SpirvModule& module, ShaderStage stage,
              const TranslateOptions& translateOptions, std::string& glsl, std::string& error) {
  spvc_compiler compiler = module.Compiler();
  spvc_compiler_options options = nullptr;
  const char* source = nullptr;
  // The options take effect only once installed, so they are created, set and installed before the
  // compile, and the first failure skips the rest.
  if (spvc_compiler_create_compiler_options(compiler, &options) != SPVC_SUCCESS ||
      !SetOptions(options, translateOptions) ||
      spvc_compiler_install_compiler_options(compiler, options) != SPVC_SUCCESS ||
      spvc_compiler_compile(compiler, &source) != SPVC_SUCCESS) {
    error = module.LastError();
    return false;
  }
  // The text belongs to SPIRV-Cross and goes with the module, so it is copied here.
  glsl = source;
  // Desktop GL takes the point size from its own state, 1 by default, unless program point size is
  // enabled, so only GLSL ES needs the line.
  if (translateOptions.dialect == GlslDialect::Essl300 && stage == ShaderStage::Vertex)
    SizePointsAsDirect3D(glsl);
  return true;
}

// SPIRV-Cross maps the depth once at the end of main, after a geometry shader has emitted
// its vertices: map each vertex's as it is emitted instead.
void FixUpDepthOfEmittedVertices(std::string& glsl) {
  const std::string emit = "EmitVertex();";
  // Maps 0..w to -w..w: with w = 2, a z of 0 becomes -2, 1 becomes 0 and 2 becomes 2. GLSL leaves
  // outputs undefined after EmitVertex(), so a shader sets gl_Position anew for each vertex and no
  // depth is mapped twice.
  const std::string fixUp = "gl_Position.z = 2.0 * gl_Position.z - gl_Position.w; ";
  // The insertion pushes the found call along by fixUp.size(), so the search resumes behind both.
  // Resuming at the old position would find the same call again without end.
  for (std::size_t at = glsl.find(emit); at != std::string::npos;
       at = glsl.find(emit, at + fixUp.size() + emit.size())) {
    glsl.insert(at, fixUp);
  }
}

}  // namespace

// Walks the instructions and returns the first built-in that GL cannot carry; an empty result
// means that none was found. It reads the decorations directly and needs no SpirvModule.
UnusableShader FindUncarriedSystemValue(const std::vector<std::uint32_t>& spirv,
                                        ShaderStage stage) {
  constexpr std::uint32_t kHeaderWords = 5;
  constexpr std::uint32_t kOpDecorate = 71;
  constexpr std::uint32_t kOpMemberDecorate = 72;
  for (std::size_t at = kHeaderWords; at < spirv.size();) {
    // An instruction's first word holds the opcode in its low half and its length in words, itself
    // included, in its high half.
    const std::uint32_t opcode = spirv[at] & 0xFFFF;
    const std::uint32_t words = spirv[at] >> 16;
    // A length of 0 would keep the loop in place forever, and one past the end would read beyond
    // the vector, so the scan stops there with nothing found.
    if (words == 0 || at + words > spirv.size()) break;
    // OpDecorate target BuiltIn value; OpMemberDecorate adds the member's index.
    const std::size_t decoration = at + (opcode == kOpMemberDecorate ? 3 : 2);
    // Decorations without a value, such as RowMajor, are shorter; the length test keeps the read
    // of the value inside the instruction. In a four-word OpDecorate the value is at + 3, its last
    // word.
    if ((opcode == kOpDecorate || opcode == kOpMemberDecorate) && decoration + 1 < at + words &&
        spirv[decoration] == SpvDecorationBuiltIn) {
      switch (spirv[decoration + 1]) {
        case SpvBuiltInViewportIndex:
          return {"SV_ViewportArrayIndex", "OpenGL 3.3 has one viewport"};
        case SpvBuiltInLayer:
          // Only reading the layer in a pixel shader is refused: a geometry shader may write it in
          // OpenGL 3.3.
          if (stage == ShaderStage::Pixel)
            return {"SV_RenderTargetArrayIndex", "OpenGL 3.3 pixel shaders cannot read it"};
          break;
        case SpvBuiltInCullDistance:
          return {"SV_CullDistance", "OpenGL 3.3 has no cull distances"};
        default:
          break;
      }
    }
    at += words;
  }
  return {};
}

// The translated struct should come in with empty lists, since the loop at the end pairs
// uniformArrays with the blocks by index. After a failure it may be partly filled.
bool TranslateToGlsl(const std::vector<std::uint32_t>& spirv, ShaderStage stage,
                     const TranslateOptions& options, TranslatedShader& translated,
                     std::string& error) {
  if (stage == ShaderStage::Geometry && options.dialect == GlslDialect::Essl300) {
    error = "geometry shaders are not supported in a browser (WebGL 2 has none)";
    return false;
  }
  SpirvModule module;
  if (!module.Open(spirv, error) ||
      !FlattenConstantBuffers(module, translated.uniformArrays, error) ||
      !CombineTexturesWithSamplers(module, translated.samplers, error)) {
    return false;
  }
  NameVaryingsOfStage(module, stage, options, translated);
  const bool geometryFixUp = stage == ShaderStage::Geometry && options.fixUpClipDepth;
  TranslateOptions emitOptions = options;
  // SPIRV-Cross's own mapping is turned off for a geometry shader, since it would come after the
  // last EmitVertex() and change no vertex; FixUpDepthOfEmittedVertices does the work instead.
  if (geometryFixUp) emitOptions.fixUpClipDepth = false;
  if (!EmitGlsl(module, stage, emitOptions, translated.glsl, error)) return false;
  if (geometryFixUp) FixUpDepthOfEmittedVertices(translated.glsl);
  // FlattenConstantBuffers walked this same resource list, so entry i belongs to block i.
  // Filtering or reordering in either place would attach names to the wrong arrays.
  const auto blocks = module.Resources(SPVC_RESOURCE_TYPE_UNIFORM_BUFFER);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // SPIRV-Cross settles the declared name while compiling, as it may have to avoid a clash, so
    // it can be asked for only after EmitGlsl.
    const char* name =
        spvc_compiler_get_remapped_declared_block_name(module.Compiler(), blocks[i].id);
    translated.uniformArrays[i].glslName = name != nullptr ? name : "";
  }
  return true;
}

}  // namespace fx
