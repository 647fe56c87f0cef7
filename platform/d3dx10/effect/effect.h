// Run-time effects: an HLSL effect (profile "fx_4_0") compiled into one GL program per
// pass, seen through techniques, passes and typed variables as Direct3D 10 presents them.
// Implemented: technique10/pass blocks with vs_4_0/ps_4_0 shaders, blend, depth-stencil,
// rasterizer and sampler state blocks, constant buffers, textures, macro definitions.
// Not implemented (a non-null argument fails with E_NOTIMPL and says so on stderr):
// include handlers, effect pools, thread pumps, geometry shaders other than NULL.
#pragma once

#include <cstddef>

#include "platform/d3d10/device.h"

// HLSL compile flag: reject deprecated syntax (our compiler never accepts it).
constexpr UINT D3D10_SHADER_ENABLE_STRICTNESS = 0x800;

// The effect file does not exist.
constexpr HRESULT D3D10_ERROR_FILE_NOT_FOUND = MakeHresult(0x88790002u);

// A preprocessor definition; arrays of them end with an entry whose Name is null.
struct D3D10_SHADER_MACRO {
  LPCSTR Name;
  LPCSTR Definition;
};

// A reference-counted byte buffer; compiler messages arrive in one as NUL-terminated text.
struct ID3D10Blob : IUnknown {
  // The first byte; valid while the blob lives.
  virtual void* GetBufferPointer() = 0;
  // The number of bytes (for messages, including the terminating NUL).
  virtual std::size_t GetBufferSize() = 0;
};

// Unsupported collaborators of effect creation: only null is accepted.
struct ID3D10Include;
struct ID3D10EffectPool;
struct ID3DX10ThreadPump;

struct D3D10_TECHNIQUE_DESC {
  LPCSTR Name;  // valid while the effect lives
  UINT Passes;
  UINT Annotations;  // always 0: annotations are parsed and dropped
};

struct D3D10_PASS_DESC {
  LPCSTR Name;              // valid while the effect lives
  UINT Annotations;         // always 0
  BYTE* pIAInputSignature;  // bytes in the format of input_signature.h
  std::size_t IAInputSignatureSize;
  UINT StencilRef;       // from SetDepthStencilState(state, ref); 0 if unset
  UINT SampleMask;       // from SetBlendState(state, factor, mask); 0xFFFFFFFF if unset
  FLOAT BlendFactor[4];  // from SetBlendState; zeros if unset
};

struct ID3D10EffectScalarVariable;
struct ID3D10EffectVectorVariable;
struct ID3D10EffectMatrixVariable;
struct ID3D10EffectShaderResourceVariable;

// Handles below belong to the effect: they live as long as it does and are never
// released. A handle for an absent name, or an As* conversion that does not fit the
// variable's type, is a valid object whose IsValid() is false; on it every setter does
// nothing and returns E_FAIL, and every getter returns E_FAIL without writing.

struct ID3D10EffectVariable {
  // TRUE when the handle names a variable of the effect.
  virtual BOOL IsValid() = 0;
  // The same variable as a scalar (float, int, uint or bool).
  virtual ID3D10EffectScalarVariable* AsScalar() = 0;
  // The same variable as a vector (float2 to float4, int and uint vectors).
  virtual ID3D10EffectVectorVariable* AsVector() = 0;
  // The same variable as a matrix (float2x2 to float4x4, either packing).
  virtual ID3D10EffectMatrixVariable* AsMatrix() = 0;
  // The same variable as a texture.
  virtual ID3D10EffectShaderResourceVariable* AsShaderResource() = 0;

 protected:
  ~ID3D10EffectVariable() = default;
};

struct ID3D10EffectScalarVariable : ID3D10EffectVariable {
  // Store the value for the next Apply, converted to the variable's own type.
  virtual HRESULT SetFloat(float value) = 0;
  virtual HRESULT SetInt(int value) = 0;
  // The stored value, converted.
  virtual HRESULT GetFloat(float* value) = 0;
  virtual HRESULT GetInt(int* value) = 0;

 protected:
  ~ID3D10EffectScalarVariable() = default;
};

struct ID3D10EffectVectorVariable : ID3D10EffectVariable {
  // Stores the first N of the four floats (N = the vector's size) for the next Apply.
  virtual HRESULT SetFloatVector(const float* values) = 0;
  // Writes the stored N floats.
  virtual HRESULT GetFloatVector(float* values) = 0;

 protected:
  ~ID3D10EffectVectorVariable() = default;
};

struct ID3D10EffectMatrixVariable : ID3D10EffectVariable {
  // Stores a 4x4 matrix given row by row in the row-vector convention (a D3DXMATRIX);
  // a smaller matrix takes its top-left part. The shader sees it as HLSL declares it,
  // whatever the packing (default column-major or row_major).
  virtual HRESULT SetMatrix(const float* matrix) = 0;
  // Writes the stored matrix as 16 floats, row by row (unused parts zero).
  virtual HRESULT GetMatrix(float* matrix) = 0;

 protected:
  ~ID3D10EffectMatrixVariable() = default;
};

struct ID3D10EffectShaderResourceVariable : ID3D10EffectVariable {
  // Binds a view (or null for none) for the next Apply; the effect holds a reference.
  virtual HRESULT SetResource(ID3D10ShaderResourceView* view) = 0;
  // The bound view with a reference added, or null.
  virtual HRESULT GetResource(ID3D10ShaderResourceView** view) = 0;

 protected:
  ~ID3D10EffectShaderResourceVariable() = default;
};

struct ID3D10EffectPass {
  // TRUE when the handle names a pass of the effect.
  virtual BOOL IsValid() = 0;
  // The pass's name, vertex-input signature and output-merger values.
  virtual HRESULT GetDesc(D3D10_PASS_DESC* desc) = 0;
  // flags must be 0. Makes the pass's program current on the effect's device, uploads
  // constant buffers whose variables changed since they were last uploaded, binds the
  // textures and samplers, and sets the pass's blend, depth-stencil and rasterizer
  // states (the Direct3D defaults for those the pass does not set). An invalid pass
  // fails with E_FAIL and changes nothing, so a following Draw draws nothing.
  virtual HRESULT Apply(UINT flags) = 0;

 protected:
  ~ID3D10EffectPass() = default;
};

struct ID3D10EffectTechnique {
  // TRUE when the handle names a technique of the effect.
  virtual BOOL IsValid() = 0;
  // The technique's name and pass count.
  virtual HRESULT GetDesc(D3D10_TECHNIQUE_DESC* desc) = 0;
  // Passes in the order of the source; out of range gives an invalid pass.
  virtual ID3D10EffectPass* GetPassByIndex(UINT index) = 0;
  virtual ID3D10EffectPass* GetPassByName(LPCSTR name) = 0;

 protected:
  ~ID3D10EffectTechnique() = default;
};

struct ID3D10Effect : IUnknown {
  // TRUE for a created effect.
  virtual BOOL IsValid() = 0;
  // Techniques in the order of the source; an absent one gives an invalid technique.
  virtual ID3D10EffectTechnique* GetTechniqueByIndex(UINT index) = 0;
  virtual ID3D10EffectTechnique* GetTechniqueByName(LPCSTR name) = 0;
  // A variable declared at file scope or in a cbuffer, by name; absent gives an
  // invalid variable. Declared but unused variables are valid and accept values.
  virtual ID3D10EffectVariable* GetVariableByName(LPCSTR name) = 0;
};

// Reads and compiles an effect file. profile must be "fx_4_0"; hlslFlags may hold
// D3D10_SHADER_ENABLE_STRICTNESS; fxFlags must be 0; defines may be null. On success
// *effect holds one reference. On failure *effect is null and the result is negative:
// D3D10_ERROR_FILE_NOT_FOUND for a missing file, E_FAIL for an unreadable file or a
// compile error, E_INVALIDARG for bad arguments. Compiler messages go to stderr as
// `file:line: message` with the offending line, and into *errors when errors is not
// null. result, when not null, receives the same HRESULT as the return value.
HRESULT D3DX10CreateEffectFromFileW(LPCWSTR fileName, const D3D10_SHADER_MACRO* defines,
                                    ID3D10Include* include, LPCSTR profile, UINT hlslFlags,
                                    UINT fxFlags, ID3D10Device* device,
                                    ID3D10EffectPool* effectPool, ID3DX10ThreadPump* pump,
                                    ID3D10Effect** effect, ID3D10Blob** errors, HRESULT* result);

// As D3DX10CreateEffectFromFileW, from source bytes in memory; sourceName (may be null)
// is the file name that messages show.
HRESULT D3DX10CreateEffectFromMemory(const void* data, std::size_t dataLength, LPCSTR sourceName,
                                     const D3D10_SHADER_MACRO* defines, ID3D10Include* include,
                                     LPCSTR profile, UINT hlslFlags, UINT fxFlags,
                                     ID3D10Device* device, ID3D10EffectPool* effectPool,
                                     ID3DX10ThreadPump* pump, ID3D10Effect** effect,
                                     ID3D10Blob** errors, HRESULT* result);
