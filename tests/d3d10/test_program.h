// A GLSL 330 program standing in for an applied effect pass, with the input signature that
// describes its vertex inputs.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/d3d10/input_signature.h"

struct SignatureInput {
  const char* semanticName;
  std::uint32_t semanticIndex;
  std::uint32_t location;
  std::uint32_t componentCount;
  SignatureComponentType componentType = SignatureComponentType::Float32;
};

// The bytes CreateInputLayout takes, in the format of input_signature.h.
std::vector<unsigned char> MakeSignature(const std::vector<SignatureInput>& inputs);

// A linked program; 0 (and a test failure) if the sources do not compile.
class TestProgram {
 public:
  TestProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~TestProgram();
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

  GLuint name() const { return program_; }
  // glUseProgram, as an effect pass's Apply does.
  void use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

// float4 POSITION at location 0 and float4 COLOR at location 1, passed straight through.
const std::string& PositionColorVertexShader();
const std::string& ColorFragmentShader();
std::vector<unsigned char> PositionColorSignature();
