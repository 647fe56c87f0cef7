// The fields of BlendState, DepthStencilState, RasterizerState and SamplerState blocks:
// the assignment of one field from its effect-source value (unset fields keep the
// Direct3D defaults of default_states.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d10/default_states.h"

namespace fx {

// The right-hand side of `Field = value;` or `Field[index] = value;`.
struct StateValue {
  enum class Kind { Name, Number, Vector };
  Kind kind = Kind::Name;
  std::string_view name;       // Kind::Name: TRUE, SRC_ALPHA, Wrap, ... (any case)
  double number = 0;           // Kind::Number
  std::vector<double> vector;  // Kind::Vector: float4(...) and its kin
};

struct StateAssignment {
  std::string_view field;    // any case
  std::optional<int> index;  // Field[index]
  StateValue value;
  int line = 0;
};

// Each returns an empty string on success, or what is wrong with the assignment.
std::string AssignBlendField(D3D10_BLEND_DESC& desc, const StateAssignment& assignment);
std::string AssignDepthStencilField(D3D10_DEPTH_STENCIL_DESC& desc,
                                    const StateAssignment& assignment);
std::string AssignRasterizerField(D3D10_RASTERIZER_DESC& desc, const StateAssignment& assignment);
std::string AssignSamplerField(D3D10_SAMPLER_DESC& desc, const StateAssignment& assignment);

}  // namespace fx
