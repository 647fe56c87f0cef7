// The effect's variables: one object per name, seen through the typed handles of
// effect.h. A numeric variable writes into its constant buffer's CPU copy; a texture
// variable holds the view that the passes bind.
#pragma once

#include <string>
#include <vector>

#include "platform/d3dx10/effect/constant_buffer.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/d3dx10/effect/shader_reflection.h"

namespace fx {

// A texture of the effect and the view bound to it (one reference held).
struct TextureBinding {
  std::string name;
  ID3D10ShaderResourceView* view = nullptr;
};

class EffectVariable;

// The part every typed handle shares: validity and the conversions, from the variable.
template <typename Interface>
class VariableFacet : public Interface {
 public:
  explicit VariableFacet(EffectVariable& variable) : variable_(variable) {}
  BOOL IsValid() override;
  ID3D10EffectScalarVariable* AsScalar() override;
  ID3D10EffectVectorVariable* AsVector() override;
  ID3D10EffectMatrixVariable* AsMatrix() override;
  ID3D10EffectShaderResourceVariable* AsShaderResource() override;

 protected:
  EffectVariable& variable_;
};

class ScalarFacet final : public VariableFacet<ID3D10EffectScalarVariable> {
 public:
  using VariableFacet::VariableFacet;
  HRESULT SetFloat(float value) override;
  HRESULT SetInt(int value) override;
  HRESULT GetFloat(float* value) override;
  HRESULT GetInt(int* value) override;
};

class VectorFacet final : public VariableFacet<ID3D10EffectVectorVariable> {
 public:
  using VariableFacet::VariableFacet;
  HRESULT SetFloatVector(const float* values) override;
  HRESULT GetFloatVector(float* values) override;
};

class MatrixFacet final : public VariableFacet<ID3D10EffectMatrixVariable> {
 public:
  using VariableFacet::VariableFacet;
  HRESULT SetMatrix(const float* matrix) override;
  HRESULT GetMatrix(float* matrix) override;
};

class ShaderResourceFacet final : public VariableFacet<ID3D10EffectShaderResourceVariable> {
 public:
  using VariableFacet::VariableFacet;
  HRESULT SetResource(ID3D10ShaderResourceView* view) override;
  HRESULT GetResource(ID3D10ShaderResourceView** view) override;
};

class EffectVariable final : public ID3D10EffectVariable {
 public:
  // The invalid variable: the handle of absent names and of conversions that do not fit.
  EffectVariable();
  // A member of a constant buffer. Both references must outlive the variable.
  EffectVariable(ConstantBuffer& buffer, const ConstantMember& member, EffectVariable& invalid);
  // A texture.
  EffectVariable(TextureBinding& texture, EffectVariable& invalid);
  EffectVariable(const EffectVariable&) = delete;
  EffectVariable& operator=(const EffectVariable&) = delete;

  BOOL IsValid() override;
  ID3D10EffectScalarVariable* AsScalar() override;
  ID3D10EffectVectorVariable* AsVector() override;
  ID3D10EffectMatrixVariable* AsMatrix() override;
  ID3D10EffectShaderResourceVariable* AsShaderResource() override;

  // Numbers, for the facets: a scalar takes values[0], a vector values[0..columns), a
  // matrix values[row * 4 + column] of a 4x4 row-by-row matrix. E_FAIL on the invalid
  // variable.
  HRESULT SetNumbers(const double* values);
  HRESULT GetNumbers(double* values, std::size_t count);

  // Values in HLSL's order (matrices row by row, arrays element by element), as an
  // initialiser in the source gives them; values beyond the variable are dropped.
  void SetInitialValues(const std::vector<double>& values);

  HRESULT SetResource(ID3D10ShaderResourceView* view);
  HRESULT GetResource(ID3D10ShaderResourceView** view);

 private:
  bool Fits(ValueClass valueClass) const;
  std::uint32_t ByteOffset(std::uint32_t row, std::uint32_t column) const;
  std::size_t ValueIndex(std::uint32_t row, std::uint32_t column) const;

  ConstantBuffer* buffer_ = nullptr;
  ConstantMember member_{};
  TextureBinding* texture_ = nullptr;
  EffectVariable& invalid_;
  ScalarFacet scalar_{*this};
  VectorFacet vector_{*this};
  MatrixFacet matrix_{*this};
  ShaderResourceFacet shaderResource_{*this};
};

template <typename Interface>
BOOL VariableFacet<Interface>::IsValid() {
  return variable_.IsValid();
}
template <typename Interface>
ID3D10EffectScalarVariable* VariableFacet<Interface>::AsScalar() {
  return variable_.AsScalar();
}
template <typename Interface>
ID3D10EffectVectorVariable* VariableFacet<Interface>::AsVector() {
  return variable_.AsVector();
}
template <typename Interface>
ID3D10EffectMatrixVariable* VariableFacet<Interface>::AsMatrix() {
  return variable_.AsMatrix();
}
template <typename Interface>
ID3D10EffectShaderResourceVariable* VariableFacet<Interface>::AsShaderResource() {
  return variable_.AsShaderResource();
}

}  // namespace fx
