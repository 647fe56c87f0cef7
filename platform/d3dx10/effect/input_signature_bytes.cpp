// Encoding of the vertex-input signature that CreateInputLayout matches layouts against.
#include "platform/d3dx10/effect/input_signature_bytes.h"

#include <cstring>

namespace fx {

// The result is one header followed by one fixed-size element per input, in the order of inputs.
// On failure bytes has already been resized and partly filled, so its contents mean nothing then.
bool EncodeInputSignature(const std::vector<VertexInput>& inputs, std::vector<BYTE>& bytes,
                          std::string& error) {
  const InputSignatureHeader header{InputSignatureHeader::kMagic,
                                    static_cast<std::uint32_t>(inputs.size())};
  bytes.resize(sizeof header + inputs.size() * sizeof(InputSignatureElement));
  std::memcpy(bytes.data(), &header, sizeof header);
  BYTE* next = bytes.data() + sizeof header;
  for (const VertexInput& input : inputs) {
    InputSignatureElement element{};
    // A name that exactly fills the field is refused too, which leaves at least one zero byte from
    // element{} after each accepted name.
    if (input.semanticName.size() >= sizeof element.semanticName) {
      error = "the semantic " + input.semanticName + " is too long";
      return false;
    }
    std::memcpy(element.semanticName, input.semanticName.data(), input.semanticName.size());
    element.semanticIndex = input.semanticIndex;
    element.location = input.location;
    element.componentCount = input.componentCount;
    element.componentType = input.componentType;
    // Copying bytewise avoids any assumption about how the byte buffer is aligned.
    std::memcpy(next, &element, sizeof element);
    next += sizeof element;
  }
  return true;
}

}  // namespace fx
