// Field tables of the effect state blocks, with the Direct3D names of their values.
#include "platform/d3dx10/effect/state_fields.h"

#include <cfloat>
#include <cmath>

namespace fx {
namespace {

// Folds only the letters A to Z, so the result does not depend on the locale. The length check
// comes first because the loop indexes both strings by the size of a.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A row of a value table: the name as an effect file spells it and the Direct3D constant it stands
// for. ReadNamed searches the rows and also lists their names, in table order, in its error text.
template <typename E>
struct Named {
  std::string_view name;
  E value;
};

// Shared by the colour and the alpha blend factors, so both accept the same names.
constexpr Named<D3D10_BLEND> kBlends[] = {
    {"ZERO", D3D10_BLEND_ZERO},
    {"ONE", D3D10_BLEND_ONE},
    {"SRC_COLOR", D3D10_BLEND_SRC_COLOR},
    {"INV_SRC_COLOR", D3D10_BLEND_INV_SRC_COLOR},
    {"SRC_ALPHA", D3D10_BLEND_SRC_ALPHA},
    {"INV_SRC_ALPHA", D3D10_BLEND_INV_SRC_ALPHA},
    {"DEST_ALPHA", D3D10_BLEND_DEST_ALPHA},
    {"INV_DEST_ALPHA", D3D10_BLEND_INV_DEST_ALPHA},
    {"DEST_COLOR", D3D10_BLEND_DEST_COLOR},
    {"INV_DEST_COLOR", D3D10_BLEND_INV_DEST_COLOR},
    {"SRC_ALPHA_SAT", D3D10_BLEND_SRC_ALPHA_SAT},
    {"BLEND_FACTOR", D3D10_BLEND_BLEND_FACTOR},
    {"INV_BLEND_FACTOR", D3D10_BLEND_INV_BLEND_FACTOR},
};

// Serves BlendOp and BlendOpAlpha alike.
constexpr Named<D3D10_BLEND_OP> kBlendOps[] = {
    {"ADD", D3D10_BLEND_OP_ADD},
    {"SUBTRACT", D3D10_BLEND_OP_SUBTRACT},
    {"REV_SUBTRACT", D3D10_BLEND_OP_REV_SUBTRACT},
    {"MIN", D3D10_BLEND_OP_MIN},
    {"MAX", D3D10_BLEND_OP_MAX},
};

// Used for the depth test, the stencil test of both faces and the sampler comparison.
constexpr Named<D3D10_COMPARISON_FUNC> kComparisons[] = {
    {"NEVER", D3D10_COMPARISON_NEVER},
    {"LESS", D3D10_COMPARISON_LESS},
    {"EQUAL", D3D10_COMPARISON_EQUAL},
    {"LESS_EQUAL", D3D10_COMPARISON_LESS_EQUAL},
    {"GREATER", D3D10_COMPARISON_GREATER},
    {"NOT_EQUAL", D3D10_COMPARISON_NOT_EQUAL},
    {"GREATER_EQUAL", D3D10_COMPARISON_GREATER_EQUAL},
    {"ALWAYS", D3D10_COMPARISON_ALWAYS},
};

// ZERO also appears among the blend factors and the stencil operations. Each field names its own
// table, so the same word gives the constant of the right enum.
constexpr Named<D3D10_DEPTH_WRITE_MASK> kDepthWriteMasks[] = {
    {"ZERO", D3D10_DEPTH_WRITE_MASK_ZERO},
    {"ALL", D3D10_DEPTH_WRITE_MASK_ALL},
};

// INCR_SAT and DECR_SAT stop at the ends of the stencil range, while INCR and DECR wrap around.
constexpr Named<D3D10_STENCIL_OP> kStencilOps[] = {
    {"KEEP", D3D10_STENCIL_OP_KEEP},         {"ZERO", D3D10_STENCIL_OP_ZERO},
    {"REPLACE", D3D10_STENCIL_OP_REPLACE},   {"INCR_SAT", D3D10_STENCIL_OP_INCR_SAT},
    {"DECR_SAT", D3D10_STENCIL_OP_DECR_SAT}, {"INVERT", D3D10_STENCIL_OP_INVERT},
    {"INCR", D3D10_STENCIL_OP_INCR},         {"DECR", D3D10_STENCIL_OP_DECR},
};

// The element type is the enum itself, so a table cannot be used with a field of another enum:
// ReadNamed would not compile.
constexpr Named<D3D10_FILL_MODE> kFillModes[] = {
    {"WIREFRAME", D3D10_FILL_WIREFRAME},
    {"SOLID", D3D10_FILL_SOLID},
};

constexpr Named<D3D10_CULL_MODE> kCullModes[] = {
    {"NONE", D3D10_CULL_NONE},
    {"FRONT", D3D10_CULL_FRONT},
    {"BACK", D3D10_CULL_BACK},
};

// The Direct3D 10 filter encoding; the device decides which ones it can sample with.
constexpr Named<D3D10_FILTER> kFilters[] = {
    {"MIN_MAG_MIP_POINT", D3D10_FILTER(0x00)},
    {"MIN_MAG_POINT_MIP_LINEAR", D3D10_FILTER(0x01)},
    {"MIN_POINT_MAG_LINEAR_MIP_POINT", D3D10_FILTER(0x04)},
    {"MIN_POINT_MAG_MIP_LINEAR", D3D10_FILTER(0x05)},
    {"MIN_LINEAR_MAG_MIP_POINT", D3D10_FILTER(0x10)},
    {"MIN_LINEAR_MAG_POINT_MIP_LINEAR", D3D10_FILTER(0x11)},
    {"MIN_MAG_LINEAR_MIP_POINT", D3D10_FILTER(0x14)},
    {"MIN_MAG_MIP_LINEAR", D3D10_FILTER(0x15)},
    {"ANISOTROPIC", D3D10_FILTER(0x55)},
};

// One table for the U, V and W directions.
constexpr Named<D3D10_TEXTURE_ADDRESS_MODE> kAddressModes[] = {
    {"WRAP", D3D10_TEXTURE_ADDRESS_WRAP},
    {"MIRROR", D3D10_TEXTURE_ADDRESS_MIRROR},
    {"CLAMP", D3D10_TEXTURE_ADDRESS_CLAMP},
    {"BORDER", D3D10_TEXTURE_ADDRESS_BORDER},
};

// Reached through ReadBool, which takes numbers as well as these two names.
constexpr Named<BOOL> kBools[] = {{"TRUE", TRUE}, {"FALSE", FALSE}};

// Each reader returns an empty string when it stored the value, else what is wrong.
template <typename E, std::size_t N>
std::string ReadNamed(const Named<E> (&table)[N], const StateValue& value, E& out) {
  // Anything but a name skips the search and gets the same error as an unknown name, so a bare
  // number is not accepted for an enum field. The output is written only on a match.
  if (value.kind == StateValue::Kind::Name) {
    for (const Named<E>& entry : table) {
      if (EqualsIgnoringCase(entry.name, value.name)) {
        out = entry.value;
        return {};
      }
    }
  }
  // The list comes from the table, so a new row shows up in the message by itself. For kFillModes
  // it reads "expected one of WIREFRAME, SOLID".
  std::string expected;
  for (const Named<E>& entry : table) {
    expected += expected.empty() ? "" : ", ";
    expected += entry.name;
  }
  return "expected one of " + expected;
}

// Any number other than 0 counts as true, so 2 stores TRUE. Names go through kBools, in any letter
// case.
std::string ReadBool(const StateValue& value, BOOL& out) {
  if (value.kind == StateValue::Kind::Number) {
    out = value.number != 0 ? TRUE : FALSE;
    return {};
  }
  return ReadNamed(kBools, value, out);
}

std::string ReadFloat(const StateValue& value, FLOAT& out) {
  // FLT_MAX arrives as a name, not a number, so it has to be caught before the number test below
  // rejects it. Other names are errors.
  if (value.kind == StateValue::Kind::Name && EqualsIgnoringCase(value.name, "FLT_MAX")) {
    out = FLT_MAX;
    return {};
  }
  if (value.kind != StateValue::Kind::Number) return "expected a number";
  out = static_cast<FLOAT>(value.number);
  return {};
}

// Shared range check for the integer readers. Both limits are inclusive, and the result stays a
// double because that holds every 32-bit integer exactly, signed or unsigned. With limits 0 and
// 15, the value 15 passes while 15.5, 16 and -1 fail.
std::string ReadInteger(const StateValue& value, double lowest, double highest, double& out) {
  if (value.kind != StateValue::Kind::Number || value.number != std::floor(value.number) ||
      value.number < lowest || value.number > highest) {
    // The casts keep the message tidy: std::to_string on a double would print 15.000000 instead of
    // 15.
    return std::string("expected a whole number from ") +
           std::to_string(static_cast<long long>(lowest)) + " to " +
           std::to_string(static_cast<long long>(highest));
  }
  out = value.number;
  return {};
}

// T is deduced from the field being filled. The range is checked before the cast, so the caller
// has to pass a highest value that fits in T; out keeps its old value on error.
template <typename T>
std::string ReadUnsigned(const StateValue& value, double highest, T& out) {
  double number = 0;
  std::string error = ReadInteger(value, 0, highest, number);
  if (error.empty()) out = static_cast<T>(number);
  return error;
}

// The limits are those of a 32-bit INT, so the cast below cannot overflow.
std::string ReadInt(const StateValue& value, INT& out) {
  double number = 0;
  std::string error = ReadInteger(value, INT32_MIN, INT32_MAX, number);
  if (error.empty()) out = static_cast<INT>(number);
  return error;
}

// Requires exactly four components and checks that before writing, so a wrong vector leaves the
// old colour whole.
std::string ReadFloat4(const StateValue& value, FLOAT (&out)[4]) {
  if (value.kind != StateValue::Kind::Vector || value.vector.size() != 4) {
    return "expected float4(r, g, b, a)";
  }
  for (int i = 0; i < 4; ++i) out[i] = static_cast<FLOAT>(value.vector[i]);
  return {};
}

// One field of a state block: its name and how it is stored.
template <typename Desc>
struct FieldRule {
  // Points at a string literal in the rule tables, so it stays valid for the whole run. Error
  // messages use this spelling, not the one in the effect.
  std::string_view name;
  // When false, AssignField refuses an explicit index, and the rule's function ignores the one it
  // is given.
  bool perRenderTarget;  // BlendEnable[i], RenderTargetWriteMask[i]
  // A plain function pointer, so the lambdas in the tables must capture nothing; that also lets
  // the tables be constexpr. It returns the reader's error text, empty on success.
  std::string (*assign)(Desc& desc, const StateValue& value, int index);
};

// Finds the rule by name, checks the index, then lets the rule read the value into desc. Desc is
// deduced from both the table and the description, so pairing a table with the wrong structure
// does not compile. An empty result means the field was stored.
template <typename Desc, std::size_t N>
std::string AssignField(const FieldRule<Desc> (&rules)[N], Desc& desc,
                        const StateAssignment& assignment) {
  for (const FieldRule<Desc>& rule : rules) {
    if (!EqualsIgnoringCase(rule.name, assignment.field)) continue;
    // Without an index a per-target field sets target 0 only: "BlendEnable = TRUE" fills
    // BlendEnable[0] and leaves the other seven as they were.
    const int index = assignment.index.value_or(0);
    if (assignment.index && !rule.perRenderTarget) {
      return std::string("'").append(rule.name) + "' takes no index";
    }
    // This has to precede the assign call, since the rules use the index on eight-element arrays
    // unchecked. Fields that take no index arrive here with 0 and pass.
    if (index < 0 || index >= 8) return "render target index must be 0 to 7";
    std::string error = rule.assign(desc, assignment.value, index);
    // Puts the field name in front of the reader's message, as in 'FillMode': expected one of
    // WIREFRAME, SOLID.
    return error.empty() ? error : std::string("'").append(rule.name) + "': " + error;
  }
  return std::string("unknown state field '").append(assignment.field) + "'";
}

using Blend = D3D10_BLEND_DESC;
// In Direct3D 10 the blend factors and operations are shared by all render targets, while enabling
// and the write mask are set per target; hence only two rules take an index.
constexpr FieldRule<Blend> kBlendRules[] = {
    {"AlphaToCoverageEnable", false,
     [](Blend& d, const StateValue& v, int) { return ReadBool(v, d.AlphaToCoverageEnable); }},
    {"BlendEnable", true,
     [](Blend& d, const StateValue& v, int i) { return ReadBool(v, d.BlendEnable[i]); }},
    {"SrcBlend", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlends, v, d.SrcBlend); }},
    {"DestBlend", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlends, v, d.DestBlend); }},
    {"BlendOp", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlendOps, v, d.BlendOp); }},
    {"SrcBlendAlpha", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlends, v, d.SrcBlendAlpha); }},
    {"DestBlendAlpha", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlends, v, d.DestBlendAlpha); }},
    {"BlendOpAlpha", false,
     [](Blend& d, const StateValue& v, int) { return ReadNamed(kBlendOps, v, d.BlendOpAlpha); }},
    {"RenderTargetWriteMask", true,
     [](Blend& d, const StateValue& v, int i) {
       // The mask has one bit for each of the four colour channels, so 15 writes them all and 0
       // writes none.
       return ReadUnsigned(v, 15, d.RenderTargetWriteMask[i]);
     }},
};

using DepthStencil = D3D10_DEPTH_STENCIL_DESC;
// The description keeps its stencil operations in two nested structures, one per face; here they
// are flat names, and each rule picks the nested member.
constexpr FieldRule<DepthStencil> kDepthStencilRules[] = {
    {"DepthEnable", false,
     [](DepthStencil& d, const StateValue& v, int) { return ReadBool(v, d.DepthEnable); }},
    {"DepthWriteMask", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kDepthWriteMasks, v, d.DepthWriteMask);
     }},
    {"DepthFunc", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kComparisons, v, d.DepthFunc);
     }},
    {"StencilEnable", false,
     [](DepthStencil& d, const StateValue& v, int) { return ReadBool(v, d.StencilEnable); }},
    {"StencilReadMask", false,
     [](DepthStencil& d, const StateValue& v, int) {
       // Both stencil masks are single bytes, so 255 is the largest value that survives the cast.
       return ReadUnsigned(v, 255, d.StencilReadMask);
     }},
    {"StencilWriteMask", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadUnsigned(v, 255, d.StencilWriteMask);
     }},
    {"FrontFaceStencilFail", false,
     [](DepthStencil& d, const StateValue& v, int) {
       // The four front-face rules mirror the back-face ones below; a change to one group normally
       // belongs in the other as well.
       return ReadNamed(kStencilOps, v, d.FrontFace.StencilFailOp);
     }},
    {"FrontFaceStencilDepthFail", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kStencilOps, v, d.FrontFace.StencilDepthFailOp);
     }},
    {"FrontFaceStencilPass", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kStencilOps, v, d.FrontFace.StencilPassOp);
     }},
    {"FrontFaceStencilFunc", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kComparisons, v, d.FrontFace.StencilFunc);
     }},
    {"BackFaceStencilFail", false,
     [](DepthStencil& d, const StateValue& v, int) {
       // Same tables as for the front face, but stored in BackFace. Setting one face does not
       // touch the other.
       return ReadNamed(kStencilOps, v, d.BackFace.StencilFailOp);
     }},
    {"BackFaceStencilDepthFail", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kStencilOps, v, d.BackFace.StencilDepthFailOp);
     }},
    {"BackFaceStencilPass", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kStencilOps, v, d.BackFace.StencilPassOp);
     }},
    {"BackFaceStencilFunc", false,
     [](DepthStencil& d, const StateValue& v, int) {
       return ReadNamed(kComparisons, v, d.BackFace.StencilFunc);
     }},
};

using Rasterizer = D3D10_RASTERIZER_DESC;
// DepthBias is a whole number and goes through ReadInt, so 0.5 is refused there, while its clamp
// and slope scale are floats and accept it.
constexpr FieldRule<Rasterizer> kRasterizerRules[] = {
    {"FillMode", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadNamed(kFillModes, v, d.FillMode); }},
    {"CullMode", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadNamed(kCullModes, v, d.CullMode); }},
    {"FrontCounterClockwise", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadBool(v, d.FrontCounterClockwise); }},
    {"DepthBias", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadInt(v, d.DepthBias); }},
    {"DepthBiasClamp", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadFloat(v, d.DepthBiasClamp); }},
    {"SlopeScaledDepthBias", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadFloat(v, d.SlopeScaledDepthBias); }},
    {"DepthClipEnable", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadBool(v, d.DepthClipEnable); }},
    {"ScissorEnable", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadBool(v, d.ScissorEnable); }},
    {"MultisampleEnable", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadBool(v, d.MultisampleEnable); }},
    {"AntialiasedLineEnable", false,
     [](Rasterizer& d, const StateValue& v, int) { return ReadBool(v, d.AntialiasedLineEnable); }},
};

using Sampler = D3D10_SAMPLER_DESC;
// The numeric limits here check only the form of a value; whether the device supports a filter is
// left to the device. The LOD fields go through ReadFloat and so also accept the name FLT_MAX.
constexpr FieldRule<Sampler> kSamplerRules[] = {
    {"Filter", false,
     [](Sampler& d, const StateValue& v, int) { return ReadNamed(kFilters, v, d.Filter); }},
    {"AddressU", false,
     [](Sampler& d, const StateValue& v, int) { return ReadNamed(kAddressModes, v, d.AddressU); }},
    {"AddressV", false,
     [](Sampler& d, const StateValue& v, int) { return ReadNamed(kAddressModes, v, d.AddressV); }},
    {"AddressW", false,
     [](Sampler& d, const StateValue& v, int) { return ReadNamed(kAddressModes, v, d.AddressW); }},
    {"MipLODBias", false,
     [](Sampler& d, const StateValue& v, int) { return ReadFloat(v, d.MipLODBias); }},
    {"MaxAnisotropy", false,
     [](Sampler& d, const StateValue& v, int) { return ReadUnsigned(v, 16, d.MaxAnisotropy); }},
    {"ComparisonFunc", false,
     [](Sampler& d, const StateValue& v, int) {
       // Takes the same names as DepthFunc.
       return ReadNamed(kComparisons, v, d.ComparisonFunc);
     }},
    {"BorderColor", false,
     [](Sampler& d, const StateValue& v, int) { return ReadFloat4(v, d.BorderColor); }},
    {"MinLOD", false, [](Sampler& d, const StateValue& v, int) { return ReadFloat(v, d.MinLOD); }},
    {"MaxLOD", false, [](Sampler& d, const StateValue& v, int) { return ReadFloat(v, d.MaxLOD); }},
};

}  // namespace

// Changes just the one field named in the assignment, so a state block is built by calling this
// once per assignment on the same desc. Fields never mentioned keep what the caller put there, and
// a repeated field takes the last value.
std::string AssignBlendField(D3D10_BLEND_DESC& desc, const StateAssignment& assignment) {
  return AssignField(kBlendRules, desc, assignment);
}

// Stencil fields of both faces come through here too, under their flat names.
std::string AssignDepthStencilField(D3D10_DEPTH_STENCIL_DESC& desc,
                                    const StateAssignment& assignment) {
  return AssignField(kDepthStencilRules, desc, assignment);
}

// No rasterizer rule takes an index, so one written in the assignment is always an error.
std::string AssignRasterizerField(D3D10_RASTERIZER_DESC& desc, const StateAssignment& assignment) {
  return AssignField(kRasterizerRules, desc, assignment);
}

// Texture addressing, filtering and LOD limits land in one description; as with rasterizer fields,
// an index is refused.
std::string AssignSamplerField(D3D10_SAMPLER_DESC& desc, const StateAssignment& assignment) {
  return AssignField(kSamplerRules, desc, assignment);
}

}  // namespace fx
