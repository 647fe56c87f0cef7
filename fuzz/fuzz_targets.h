// The fuzz targets: each takes one input of any bytes and aborts when the code under test
// breaks a promise it makes about such input. libFuzzer drives them (libfuzzer_entry.cpp),
// and the ordinary test build replays the kept inputs through them (tests/fuzz_replay).
#pragma once

#include <cstddef>
#include <cstdint>

// LoadPoints on a point file holding the bytes: 10000 vertices with w = 1, each coloured
// as one of the three signs.
int FuzzPointFile(const std::uint8_t* data, std::size_t size);

// fx::ParseEffect on effect source of the bytes: accepted exactly when no error was
// recorded, the HLSL keeps the source's length and line breaks, and every state a pass
// names exists.
int FuzzEffectParser(const std::uint8_t* data, std::size_t size);

// The parser, then the HLSL compiler (which translates and reflects) on each shader a pass
// names: no crash, and GLSL and reflection that pass CompiledShaderProblem for a compiled
// shader.
int FuzzEffectCompiler(const std::uint8_t* data, std::size_t size);

// fx::ReadRequest, fx::ReadResult and fx::ReadSpirvResult on the bytes: what each accepts
// writes back to the very same bytes.
int FuzzCompileProtocol(const std::uint8_t* data, std::size_t size);

// fx::ReadCacheEntry on the bytes as one request's entry: a shader found is a successful
// compile whose entry is the very same bytes and that passes CompiledShaderProblem.
int FuzzCompileCacheEntry(const std::uint8_t* data, std::size_t size);

// The translation and the reflection of the bytes as SPIR-V that passes the validator, for
// both stages: no crash, GLSL for a translated shader, members inside their buffers.
int FuzzShaderTranslation(const std::uint8_t* data, std::size_t size);
