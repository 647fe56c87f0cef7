// Creating input layouts: elements checked, matched by semantic against the shader's inputs.
#include "platform/d3d10/gl_input_layout.h"

#include <cctype>
#include <cstring>
#include <span>
#include <algorithm>

#include "platform/d3d10/gl_check.h"

namespace {

// CreateGlInputLayout works in three stages, each relying on the one before: ReadSignature copies
// and validates the shader's inputs, CheckElements validates the caller's elements and fixes their
// byte offsets, and MatchInputs pairs each shader input with an element to make the attributes. A
// stage that fails reports the reason, and no layout is created. Offsets stay parallel to the
// elements, so one index serves both.
constexpr const char* kOperation = "CreateInputLayout";

// The device tracks enabled attributes in 64 bits.
constexpr GLint kMaxAttributeLocations = 64;

// Semantic names compare without regard to case, as Direct3D compares them.
bool SameSemanticName(const char* a, const char* b) {
  // The loop stops at the shorter name's end, and the final comparison is true only if both ended
  // there: "POS" against "POSITION" compares the terminator with 'I' and fails. The casts matter
  // because toupper is undefined for negative char values.
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

// The signature's records; false after saying what is wrong with the bytes.
bool ReadSignature(const void* bytes, std::size_t size,
                   std::vector<InputSignatureElement>* inputs) {
  InputSignatureHeader header{};
  if (bytes == nullptr || size < sizeof header) {
    ReportDeviceError("%s: no input signature (%zu bytes)", kOperation, size);
    return false;
  }
  std::memcpy(&header, bytes, sizeof header);
  // The count is widened to size_t before the multiplication, so it is not done in a narrower
  // type. Bytes beyond the expected size are accepted and ignored.
  const std::size_t expected =
      sizeof header + std::size_t{header.elementCount} * sizeof(InputSignatureElement);
  if (header.magic != InputSignatureHeader::kMagic || size < expected) {
    ReportDeviceError("%s: the input signature is malformed", kOperation);
    return false;
  }
  // Copied: the bytes need not be aligned for the records.
  inputs->resize(header.elementCount);
  std::memcpy(inputs->data(), static_cast<const unsigned char*>(bytes) + sizeof header,
              inputs->size() * sizeof(InputSignatureElement));
  // Names are compared and printed as C strings later, so each needs a terminator inside its
  // array; without one those reads would run past the record.
  for (const InputSignatureElement& input : *inputs) {
    if (std::memchr(input.semanticName, '\0', sizeof input.semanticName) == nullptr ||
        input.componentCount < 1 || input.componentCount > 4) {
      ReportDeviceError("%s: the input signature is malformed", kOperation);
      return false;
    }
  }
  return true;
}

// Checks the elements and resolves D3D10_APPEND_ALIGNED_ELEMENT into offsets.
HRESULT CheckElements(std::span<const D3D10_INPUT_ELEMENT_DESC> elements,
                      std::vector<UINT>* offsets) {
  // Each slot tracks its own end, as appended elements follow the previous element of the same
  // slot, not of the whole list.
  UINT slotEnds[D3D10_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT] = {};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const D3D10_INPUT_ELEMENT_DESC& element = elements[i];
    if (element.SemanticName == nullptr ||
        element.InputSlot >= D3D10_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT ||
        element.InputSlotClass > D3D10_INPUT_PER_INSTANCE_DATA) {
      ReportDeviceError("%s: element %zu has no semantic name, or its slot or class is "
                        "invalid", kOperation, i);
      return E_INVALIDARG;
    }
    // Elements that the shader does not read are checked as well, so an unknown format fails the
    // call even if nothing would use it.
    const GlVertexFormat* format = FindVertexFormat(element.Format);
    if (format == nullptr) {
      ReportDeviceError("%s: element %s%u: format %u is not a vertex format", kOperation,
                        element.SemanticName, element.SemanticIndex, element.Format);
      return E_INVALIDARG;
    }
    // Compares with the earlier elements only, whose names are already known to be non-null.
    // Duplicates are refused because FindElement would only ever find the first.
    for (std::size_t j = 0; j < i; ++j) {
      if (SameSemanticName(elements[j].SemanticName, element.SemanticName) &&
          elements[j].SemanticIndex == element.SemanticIndex) {
        ReportDeviceError("%s: two elements are %s%u", kOperation, element.SemanticName,
                          element.SemanticIndex);
        return E_INVALIDARG;
      }
    }
    // In slot 0, a R32G32B32_FLOAT at offset 0 ends at 12, so an appended R8G8B8A8_UNORM lands at
    // 12 and moves the end to 16. An explicit offset moves the end as well, even backwards: the
    // next append follows the last element listed, not the furthest one.
    const UINT offset = element.AlignedByteOffset == D3D10_APPEND_ALIGNED_ELEMENT
                            ? slotEnds[element.InputSlot]
                            : element.AlignedByteOffset;
    offsets->push_back(offset);
    slotEnds[element.InputSlot] = offset + format->bytes;
  }
  return S_OK;
}

const D3D10_INPUT_ELEMENT_DESC* FindElement(std::span<const D3D10_INPUT_ELEMENT_DESC> elements,
                                            const InputSignatureElement& input) {
  for (const D3D10_INPUT_ELEMENT_DESC& element : elements) {
    if (SameSemanticName(element.SemanticName, input.semanticName) &&
        element.SemanticIndex == input.semanticIndex) {
      return &element;
    }
  }
  return nullptr;
}

HRESULT MatchInputs(std::span<const D3D10_INPUT_ELEMENT_DESC> elements,
                    const std::vector<UINT>& offsets,
                    std::span<const InputSignatureElement> inputs,
                    std::vector<VertexAttribute>* attributes) {
  GLint maxAttributes = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttributes);
  // The limit is the smaller of what GL offers and what the device's 64-bit mask can track.
  maxAttributes = std::min(maxAttributes, kMaxAttributeLocations);
  // The loop runs over the shader's inputs, so an input without an element is an error while an
  // unused element is simply left out.
  for (const InputSignatureElement& input : inputs) {
    const D3D10_INPUT_ELEMENT_DESC* element = FindElement(elements, input);
    if (element == nullptr) {
      ReportDeviceError("%s: the shader input %s%u has no element", kOperation,
                        input.semanticName, input.semanticIndex);
      return E_INVALIDARG;
    }
    // Not null here: CheckElements has already refused formats that the table lacks.
    const GlVertexFormat* format = FindVertexFormat(element->Format);
    // Component counts are not compared. A two-component element may feed a four-component input,
    // and GL fills in the missing z and w with 0 and 1.
    if (format->componentType != input.componentType ||
        input.location >= static_cast<GLuint>(maxAttributes)) {
      ReportDeviceError("%s: element %s%u (format %u) cannot feed the shader input at "
                        "location %u", kOperation, element->SemanticName,
                        element->SemanticIndex, element->Format, input.location);
      return E_INVALIDARG;
    }
    const bool perInstance = element->InputSlotClass == D3D10_INPUT_PER_INSTANCE_DATA;
    // The element's distance from the start of the span is its index into offsets. The final value
    // is the GL divisor, where 0 means advance per vertex; a per-instance step rate of 0 is
    // therefore raised to 1, or the element would turn into per-vertex data.
    attributes->push_back({input.location, element->InputSlot,
                           offsets[static_cast<std::size_t>(element - elements.data())], format,
                           perInstance ? std::max(element->InstanceDataStepRate, 1u) : 0});
  }
  return S_OK;
}

}  // namespace

HRESULT CreateGlInputLayout(ID3D10Device* device, const D3D10_INPUT_ELEMENT_DESC* elements,
                            UINT elementCount, const void* signature, std::size_t signatureSize,
                            ID3D10InputLayout** layout) {
  // A null element array is allowed with a count of 0, which suits a shader without inputs.
  if (layout == nullptr || (elements == nullptr && elementCount != 0)) return E_INVALIDARG;
  *layout = nullptr;
  const std::span<const D3D10_INPUT_ELEMENT_DESC> elementList{elements, elementCount};
  std::vector<InputSignatureElement> inputs;
  if (!ReadSignature(signature, signatureSize, &inputs)) return E_INVALIDARG;
  std::vector<UINT> offsets;
  HRESULT result = CheckElements(elementList, &offsets);
  std::vector<VertexAttribute> attributes;
  if (SUCCEEDED(result)) result = MatchInputs(elementList, offsets, inputs, &attributes);
  // The output pointer was nulled earlier, so callers see no layout after a failure.
  if (FAILED(result)) return result;
  *layout = new GlInputLayout(device, std::move(attributes));
  return S_OK;
}
