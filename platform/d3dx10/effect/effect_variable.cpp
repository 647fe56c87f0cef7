// Values of effect variables: conversion to the member's scalar type and placement at the
// Direct3D packing of its rows and columns.
#include "platform/d3dx10/effect/effect_variable.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace fx {
namespace {

// std::bit_cast, which emscripten's libc++ lacks.
std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOfBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Turns a number into the 32-bit word stored for the member's type. Decode is the inverse, apart
// from what rounding, truncation and clamping lose here.
std::uint32_t Encode(ScalarType type, double value) {
  switch (type) {
    case ScalarType::Float:
      return FloatBits(static_cast<float>(value));
    case ScalarType::Bool:
      // Any nonzero number is stored as 1, so 0.5 becomes true rather than being truncated to 0.
      return value != 0 ? 1u : 0u;
    case ScalarType::Int:
      // Tested before clamping, since fmax ignores a NaN operand and would turn it into INT32_MIN.
      if (std::isnan(value)) return 0;
      // Clamped first because converting an out-of-range double to an integer is undefined
      // behaviour: 3e9 is stored as 2147483647, while 2.7 truncates to 2.
      return static_cast<std::uint32_t>(
          static_cast<std::int32_t>(std::fmin(std::fmax(value, INT32_MIN), INT32_MAX)));
    case ScalarType::UInt:
      if (std::isnan(value)) return 0;
      // Negative numbers become 0, and 5e9 becomes 4294967295.
      return static_cast<std::uint32_t>(std::fmin(std::fmax(value, 0.0), UINT32_MAX));
  }
  return 0;
}

double Decode(ScalarType type, std::uint32_t word) {
  switch (type) {
    case ScalarType::Float:
      return FloatOfBits(word);
    case ScalarType::Int:
      // The cast restores the sign: word 0xFFFFFFFF reads as -1 here but as 4294967295 for UInt.
      return static_cast<std::int32_t>(word);
    case ScalarType::UInt:
      return word;
    case ScalarType::Bool:
      return word != 0 ? 1 : 0;
  }
  return 0;
}

// Set through a facet: a Direct3D matrix is 16 floats, a vector 4.
template <std::size_t N>
HRESULT SetFloats(EffectVariable& variable, const float* values) {
  if (values == nullptr) return E_INVALIDARG;
  double numbers[N];
  // Double holds every float and every 32-bit integer exactly, so this common form loses nothing
  // before Encode.
  for (std::size_t i = 0; i < N; ++i) numbers[i] = values[i];
  return variable.SetNumbers(numbers);
}

template <std::size_t N>
HRESULT GetFloats(EffectVariable& variable, float* values) {
  if (values == nullptr) return E_INVALIDARG;
  double numbers[N];
  const HRESULT result = variable.GetNumbers(numbers, N);
  // On failure the caller's array is left untouched.
  if (FAILED(result)) return result;
  for (std::size_t i = 0; i < N; ++i) values[i] = static_cast<float>(numbers[i]);
  return result;
}

template <typename T>
HRESULT GetScalar(EffectVariable& variable, T* value) {
  if (value == nullptr) return E_INVALIDARG;
  double number = 0;
  const HRESULT result = variable.GetNumbers(&number, 1);
  // Written only on success. For an int the cast drops the fraction, so a stored 2.9 reads as 2.
  if (SUCCEEDED(result)) *value = static_cast<T>(number);
  return result;
}

}  // namespace

HRESULT ScalarFacet::SetFloat(float value) {
  const double number = value;
  return variable_.SetNumbers(&number);
}
HRESULT ScalarFacet::SetInt(int value) {
  const double number = value;
  return variable_.SetNumbers(&number);
}
HRESULT ScalarFacet::GetFloat(float* value) { return GetScalar(variable_, value); }
HRESULT ScalarFacet::GetInt(int* value) { return GetScalar(variable_, value); }

HRESULT VectorFacet::SetFloatVector(const float* values) { return SetFloats<4>(variable_, values); }
HRESULT VectorFacet::GetFloatVector(float* values) { return GetFloats<4>(variable_, values); }

HRESULT MatrixFacet::SetMatrix(const float* matrix) { return SetFloats<16>(variable_, matrix); }
HRESULT MatrixFacet::GetMatrix(float* matrix) { return GetFloats<16>(variable_, matrix); }

HRESULT ShaderResourceFacet::SetResource(ID3D10ShaderResourceView* view) {
  return variable_.SetResource(view);
}
HRESULT ShaderResourceFacet::GetResource(ID3D10ShaderResourceView** view) {
  return variable_.GetResource(view);
}

// Refers to itself, so a conversion on the invalid variable gives back one of its own handles.
// With neither buffer nor texture, its setters and getters fail, and callers can chain conversions
// without null checks.
EffectVariable::EffectVariable() : invalid_(*this) {}

EffectVariable::EffectVariable(ConstantBuffer& buffer, const ConstantMember& member,
                               EffectVariable& invalid)
    : buffer_(&buffer), member_(member), invalid_(invalid) {}

EffectVariable::EffectVariable(TextureBinding& texture, EffectVariable& invalid)
    : texture_(&texture), invalid_(invalid) {}

BOOL EffectVariable::IsValid() { return buffer_ != nullptr || texture_ != nullptr ? TRUE : FALSE; }

bool EffectVariable::Fits(ValueClass valueClass) const {
  // The buffer test matters for texture and invalid variables, whose member_ is merely
  // value-initialised and says nothing about their class.
  return buffer_ != nullptr && member_.valueClass == valueClass;
}

ID3D10EffectScalarVariable* EffectVariable::AsScalar() {
  return Fits(ValueClass::Scalar) ? &scalar_ : &invalid_.scalar_;
}
ID3D10EffectVectorVariable* EffectVariable::AsVector() {
  return Fits(ValueClass::Vector) ? &vector_ : &invalid_.vector_;
}
ID3D10EffectMatrixVariable* EffectVariable::AsMatrix() {
  return Fits(ValueClass::Matrix) ? &matrix_ : &invalid_.matrix_;
}
ID3D10EffectShaderResourceVariable* EffectVariable::AsShaderResource() {
  return texture_ != nullptr ? &shaderResource_ : &invalid_.shaderResource_;
}

// Direct3D packing: each column of a column-major matrix fills one 16-byte register, each
// row of a row-major one; a vector's components follow each other.
std::uint32_t EffectVariable::ByteOffset(std::uint32_t row, std::uint32_t column) const {
  // Scalars and vectors lie in consecutive 4-byte words; a scalar is simply column 0.
  if (member_.valueClass != ValueClass::Matrix) return member_.offset + column * 4;
  // For row 1, column 2 a column-major matrix gives 2 * 16 + 1 * 4 = 36 bytes past the member's
  // offset, a row-major one 1 * 16 + 2 * 4 = 24.
  return member_.offset + (member_.columnMajor ? column * 16 + row * 4 : row * 16 + column * 4);
}

std::size_t EffectVariable::ValueIndex(std::uint32_t row, std::uint32_t column) const {
  // The row stride stays 4 even for narrower matrices: row 1, column 2 of a 3x3 is values[6], not
  // values[5], because callers pass a full 4x4.
  return member_.valueClass == ValueClass::Matrix ? std::size_t{row} * 4 + column : column;
}

HRESULT EffectVariable::SetNumbers(const double* values) {
  // Texture variables have no buffer either, so they fail here like the invalid one.
  if (buffer_ == nullptr || member_.valueClass == ValueClass::Other) return E_FAIL;
  // No element stride is added, so for an array only the first element is written.
  for (std::uint32_t row = 0; row < member_.rows; ++row) {
    for (std::uint32_t column = 0; column < member_.columns; ++column) {
      buffer_->WriteWord(ByteOffset(row, column),
                         Encode(member_.scalarType, values[ValueIndex(row, column)]));
    }
  }
  return S_OK;
}

HRESULT EffectVariable::GetNumbers(double* values, std::size_t count) {
  if (buffer_ == nullptr || member_.valueClass == ValueClass::Other) return E_FAIL;
  // Cleared first so that components the variable lacks read as 0, such as the fourth float of a
  // three-component vector.
  for (std::size_t i = 0; i < count; ++i) values[i] = 0;
  for (std::uint32_t row = 0; row < member_.rows; ++row) {
    for (std::uint32_t column = 0; column < member_.columns; ++column) {
      const std::size_t index = ValueIndex(row, column);
      // Keeps the write inside the caller's array when the variable has more components than were
      // asked for.
      if (index < count)
        values[index] = Decode(member_.scalarType, buffer_->ReadWord(ByteOffset(row, column)));
    }
  }
  return S_OK;
}

void EffectVariable::SetInitialValues(const std::vector<double>& values) {
  if (buffer_ == nullptr || member_.valueClass == ValueClass::Other) return;
  // A count of 0 marks a member that is not an array; it still needs one round of the loop.
  const std::uint32_t elements = member_.elementCount > 0 ? member_.elementCount : 1;
  std::size_t next = 0;
  for (std::uint32_t element = 0; element < elements; ++element) {
    for (std::uint32_t row = 0; row < member_.rows; ++row) {
      for (std::uint32_t column = 0; column < member_.columns; ++column) {
        // A short list ends the work here, leaving the remaining words of the buffer as they were.
        // Values are taken one after another, so a 3x3 matrix uses nine, unlike the 4-wide rows of
        // SetNumbers.
        if (next == values.size()) return;
        // Each element starts a whole stride after the last: with a stride of 16, column 1 of
        // element 2 lies at 2 * 16 + 4 = 36 bytes past the member's offset.
        buffer_->WriteWord(ByteOffset(row, column) + element * member_.elementStride,
                           Encode(member_.scalarType, values[next++]));
      }
    }
  }
}

HRESULT EffectVariable::SetResource(ID3D10ShaderResourceView* view) {
  if (texture_ == nullptr) return E_FAIL;
  // The new reference is taken before the old one is dropped; in the other order, setting the view
  // already bound could destroy it. Null unbinds.
  if (view != nullptr) view->AddRef();
  if (texture_->view != nullptr) texture_->view->Release();
  texture_->view = view;
  return S_OK;
}

HRESULT EffectVariable::GetResource(ID3D10ShaderResourceView** view) {
  if (texture_ == nullptr) return E_FAIL;
  if (view == nullptr) return E_INVALIDARG;
  *view = texture_->view;
  // The caller receives its own reference and must release it. With nothing bound the result is
  // null and the call still succeeds.
  if (*view != nullptr) (*view)->AddRef();
  return S_OK;
}

}  // namespace fx
