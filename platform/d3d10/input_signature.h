// The bytes of a pass's vertex-input signature, as the effect system produces them for
// CreateInputLayout: a header followed by one record per shader input.
#pragma once

#include <cstdint>

enum class SignatureComponentType : std::uint32_t { Float32 = 1, Int32 = 2, UInt32 = 3 };

struct InputSignatureHeader {
  static constexpr std::uint32_t kMagic = 0x47495349;  // "ISIG"
  std::uint32_t magic;
  std::uint32_t elementCount;
};

struct InputSignatureElement {
  char semanticName[32];  // upper case, NUL-terminated, without the index ("COLOR")
  std::uint32_t semanticIndex;
  std::uint32_t location;  // the GL vertex attribute location in the linked program
  std::uint32_t componentCount;  // 1 to 4
  SignatureComponentType componentType;
};
