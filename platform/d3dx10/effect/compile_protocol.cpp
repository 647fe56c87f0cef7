// The compiler's messages: numbers as 32 bits in this machine's order, texts as a length and
// the bytes, lists as a count and their items.
#include "platform/d3dx10/effect/compile_protocol.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

namespace fx {
namespace {

// Turns compile requests and compiled shaders into flat byte strings and back, and moves such
// strings over a stream socket. A Writer appends fields to one growing string, while a Reader cuts
// the same fields off the front of a view and reports false as soon as one does not fit. Nothing
// in the bytes names a field, so each write function and its read function must list the same
// fields in the same order and be changed together. The public functions pair the two and put a
// length in front, by which ReceiveMessage finds a message's end.
class Writer {
 public:
  void Word(std::uint32_t word) { out_.append(reinterpret_cast<const char*>(&word), sizeof word); }
  void Flag(bool flag) { Word(flag ? 1 : 0); }
  template <typename Enum>
  void Kind(Enum kind) {
    Word(static_cast<std::uint32_t>(kind));
  }
  // The text "ab" becomes six bytes: a word holding 2, then the two characters, with no terminator
  // and no padding. Later words may therefore start at unaligned offsets, which is why words are
  // copied in and out as bytes.
  void Text(std::string_view text) {
    Word(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  template <typename Item, typename WriteItem>
  void List(const std::vector<Item>& items, WriteItem write) {
    Word(static_cast<std::uint32_t>(items.size()));
    for (const Item& item : items) write(*this, item);
  }
  void Texts(const std::vector<std::string>& texts) {
    List(texts, [](Writer& out, const std::string& text) { out.Text(text); });
  }
  // Moves the string out, so it has to be the last call on a Writer.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Word(std::uint32_t& word) { return Bytes(&word, sizeof word); }
  bool Bytes(void* into, std::size_t size) {
    if (bytes_.size() < size) return false;
    // An empty vector may give a null pointer for into, which memcpy must not get even for zero
    // bytes.
    if (size > 0) std::memcpy(into, bytes_.data(), size);
    bytes_.remove_prefix(size);
    return true;
  }
  bool Text(std::string_view& text) {
    std::uint32_t length = 0;
    if (!Word(length) || bytes_.size() < length) return false;
    // The view points into the bytes being read and copies nothing, so it lives only as long as
    // they do. The std::string overload below copies, for results that outlive the buffer.
    text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return true;
  }
  bool Text(std::string& text) {
    std::string_view view;
    if (!Text(view)) return false;
    text.assign(view);
    return true;
  }
  // A flag is written as 0 or 1; anything else is no message of ours.
  bool Flag(bool& flag) {
    std::uint32_t word = 0;
    if (!Word(word) || word > 1) return false;
    flag = word == 1;
    return true;
  }
  // An enumerator from first to last.
  template <typename Enum>
  bool Kind(Enum& kind, Enum first, Enum last) {
    std::uint32_t word = 0;
    // The comparison is made on the raw word, before the cast, so that no value outside the range
    // ever becomes an Enum. A new enumerator placed after the one a caller passes as last is
    // refused until that caller is changed too.
    if (!Word(word) || word < static_cast<std::uint32_t>(first) ||
        word > static_cast<std::uint32_t>(last))
      return false;
    kind = static_cast<Enum>(word);
    return true;
  }
  // Every item takes at least one word, so a count beyond what is left is no list.
  template <typename Item, typename ReadItem>
  bool List(std::vector<Item>& items, ReadItem read) {
    std::uint32_t count = 0;
    // With 40 bytes left a count of 10 can pass and 11 cannot. Testing before the reserve keeps a
    // false count from asking for a huge allocation.
    if (!Word(count) || count > bytes_.size() / 4) return false;
    items.clear();
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      // Items are read in place, so after a failure the list keeps those read so far, the last
      // perhaps half filled; callers must drop the whole result.
      if (!read(*this, items.emplace_back())) return false;
    }
    return true;
  }
  bool Texts(std::vector<std::string>& texts) {
    return List(texts, [](Reader& in, std::string& text) { return in.Text(text); });
  }
  bool AtEnd() const { return bytes_.empty(); }
  std::size_t Left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

void WriteMessages(Writer& out, const std::vector<CompilerMessage>& messages) {
  out.List(messages, [](Writer& o, const CompilerMessage& message) {
    o.Word(static_cast<std::uint32_t>(message.line));
    o.Flag(message.isError);
    o.Text(message.text);
  });
}

// A line travels as the 32 bits of a non-negative int.
bool ReadMessages(Reader& in, std::vector<CompilerMessage>& messages) {
  return in.List(messages, [](Reader& i, CompilerMessage& message) {
    std::uint32_t line = 0;
    // A line of -1 would be written as 0xFFFFFFFF and is refused here, as the cast to int could
    // not give a non-negative number.
    if (!i.Word(line) || line > 0x7FFFFFFFu) return false;
    message.line = static_cast<int>(line);
    return i.Flag(message.isError) && i.Text(message.text);
  });
}

// ReadTranslation mirrors this order field by field. A field added here alone shifts what follows
// it, and the reader then fails or takes one field for another.
void WriteTranslation(Writer& out, const TranslatedShader& translated) {
  out.Text(translated.glsl);
  out.List(translated.uniformArrays, [](Writer& o, const UniformArray& array) {
    o.Text(array.blockName);
    o.Text(array.glslName);
    o.Word(array.vec4Count);
    o.Kind(array.elementType);
  });
  out.List(translated.samplers, [](Writer& o, const CombinedSampler& sampler) {
    o.Text(sampler.glslName);
    o.Text(sampler.textureName);
    o.Text(sampler.samplerName);
  });
  out.Texts(translated.inputVaryings);
  out.Texts(translated.outputVaryings);
}

bool ReadTranslation(Reader& in, TranslatedShader& translated) {
  return in.Text(translated.glsl) &&
         in.List(translated.uniformArrays,
                 [](Reader& i, UniformArray& array) {
                   return i.Text(array.blockName) && i.Text(array.glslName) &&
                          i.Word(array.vec4Count) &&
                          i.Kind(array.elementType, UniformElementType::Float,
                                 UniformElementType::UInt);
                 }) &&
         in.List(translated.samplers,
                 [](Reader& i, CombinedSampler& sampler) {
                   return i.Text(sampler.glslName) && i.Text(sampler.textureName) &&
                          i.Text(sampler.samplerName);
                 }) &&
         in.Texts(translated.inputVaryings) && in.Texts(translated.outputVaryings);
}

void WriteMember(Writer& out, const ConstantMember& member) {
  out.Text(member.name);
  out.Word(member.offset);
  out.Word(member.size);
  out.Kind(member.valueClass);
  out.Kind(member.scalarType);
  out.Word(member.rows);
  out.Word(member.columns);
  out.Flag(member.columnMajor);
  out.Word(member.elementCount);
  out.Word(member.elementStride);
}

// The && chain reads strictly from left to right and stops at the first field that fails, so its
// order is the wire order of WriteMember.
bool ReadMember(Reader& in, ConstantMember& member) {
  return in.Text(member.name) && in.Word(member.offset) && in.Word(member.size) &&
         in.Kind(member.valueClass, ValueClass::Scalar, ValueClass::Other) &&
         in.Kind(member.scalarType, ScalarType::Float, ScalarType::Bool) && in.Word(member.rows) &&
         in.Word(member.columns) && in.Flag(member.columnMajor) && in.Word(member.elementCount) &&
         in.Word(member.elementStride);
}

void WriteReflection(Writer& out, const ShaderReflection& reflection) {
  out.List(reflection.constantBuffers, [](Writer& o, const ConstantBufferLayout& buffer) {
    o.Text(buffer.name);
    o.Word(buffer.size);
    // Lists nest: each buffer carries its own member count, followed by the members as WriteMember
    // lays them out.
    o.List(buffer.members, WriteMember);
  });
  out.List(reflection.vertexInputs, [](Writer& o, const VertexInput& input) {
    o.Text(input.semanticName);
    o.Word(input.semanticIndex);
    o.Word(input.location);
    o.Word(input.componentCount);
    o.Kind(input.componentType);
  });
  out.Texts(reflection.textures);
  out.Texts(reflection.samplers);
  out.Kind(reflection.geometryInput);
}

bool ReadReflection(Reader& in, ShaderReflection& reflection) {
  return in.List(reflection.constantBuffers,
                 [](Reader& i, ConstantBufferLayout& buffer) {
                   return i.Text(buffer.name) && i.Word(buffer.size) &&
                          i.List(buffer.members, ReadMember);
                 }) &&
         in.List(reflection.vertexInputs,
                 [](Reader& i, VertexInput& input) {
                   return i.Text(input.semanticName) && i.Word(input.semanticIndex) &&
                          i.Word(input.location) && i.Word(input.componentCount) &&
                          i.Kind(input.componentType, SignatureComponentType::Float32,
                                 SignatureComponentType::UInt32);
                 }) &&
         in.Texts(reflection.textures) && in.Texts(reflection.samplers) &&
         in.Kind(reflection.geometryInput, GeometryInput::None, GeometryInput::TrianglesAdjacency);
}

// A stream socket may take only part of the data, so the loop sends the rest until nothing is
// left. MSG_NOSIGNAL turns a closed other end into an error return instead of a SIGPIPE that could
// end the process.
bool SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool ReceiveAll(int socket, char* into, std::size_t size) {
  while (size > 0) {
    const ssize_t received = recv(socket, into, size, 0);
    if (received < 0 && errno == EINTR) continue;
    // Zero means that the other end closed its side. Even in the middle of a message that is a
    // failure, so a caller never takes a partly filled buffer for a whole one.
    if (received <= 0) return false;
    into += received;
    size -= static_cast<std::size_t>(received);
  }
  return true;
}

}  // namespace

std::string RequestBytes(const ShaderCompileRequest& request) {
  Writer out;
  out.Text(request.source);
  out.Text(request.sourceName);
  out.Text(request.entryPoint);
  out.Kind(request.stage);
  out.Text(request.preamble);
  out.Flag(request.translation.fixUpClipDepth);
  out.Flag(request.translation.fedByGeometryShader);
  out.Kind(request.translation.dialect);
  return out.Take();
}

// Fills request with views into bytes, in the order RequestBytes wrote them. The closing AtEnd
// refuses a message with bytes left over, which a writer with more fields would make.
bool ReadRequest(std::string_view bytes, ShaderCompileRequest& request) {
  Reader in(bytes);
  return in.Text(request.source) && in.Text(request.sourceName) && in.Text(request.entryPoint) &&
         in.Kind(request.stage, ShaderStage::Vertex, ShaderStage::Geometry) &&
         in.Text(request.preamble) && in.Flag(request.translation.fixUpClipDepth) &&
         in.Flag(request.translation.fedByGeometryShader) &&
         in.Kind(request.translation.dialect, GlslDialect::Glsl330, GlslDialect::Essl300) &&
         in.AtEnd();
}

// The compilerEnded field is not sent: CompilerProcess sets it on its own side, since only the
// client can tell that the process is gone.
std::string ResultBytes(const CompiledShader& compiled) {
  Writer out;
  out.Flag(compiled.succeeded);
  WriteMessages(out, compiled.messages);
  out.Text(compiled.unusable.semantic);
  out.Text(compiled.unusable.reason);
  WriteTranslation(out, compiled.translated);
  WriteReflection(out, compiled.reflection);
  return out.Take();
}

bool ReadResult(std::string_view bytes, CompiledShader& compiled) {
  Reader in(bytes);
  // Clears what an earlier use left behind, so that fields which do not travel hold their
  // defaults.
  compiled = {};
  return in.Flag(compiled.succeeded) && ReadMessages(in, compiled.messages) &&
         in.Text(compiled.unusable.semantic) && in.Text(compiled.unusable.reason) &&
         ReadTranslation(in, compiled.translated) && ReadReflection(in, compiled.reflection) &&
         in.AtEnd();
}

std::string SpirvResultBytes(const SpirvShader& compiled) {
  Writer out;
  out.Flag(compiled.succeeded);
  // The count and the words have the layout of a list, but as plain words they can be read back
  // with one copy instead of item by item.
  out.Word(static_cast<std::uint32_t>(compiled.spirv.size()));
  for (const std::uint32_t word : compiled.spirv) out.Word(word);
  WriteMessages(out, compiled.messages);
  return out.Take();
}

bool ReadSpirvResult(std::string_view bytes, SpirvShader& compiled) {
  Reader in(bytes);
  std::uint32_t words = 0;
  // The count is held against the bytes left before the resize: with 12 bytes left, 3 words can
  // pass and 4 cannot.
  if (!in.Flag(compiled.succeeded) || !in.Word(words) || words > in.Left() / 4) return false;
  compiled.spirv.resize(words);
  return in.Bytes(compiled.spirv.data(), words * sizeof(std::uint32_t)) &&
         ReadMessages(in, compiled.messages) && in.AtEnd();
}

// A message's frame is the same as a text field, a 32-bit length and the bytes, so Writer::Text
// makes it. CompilerProcess::Exchange uses this directly because it sends in pieces while watching
// its limits; SendMessage blocks until all is sent.
std::string FramedMessage(std::string_view bytes) {
  Writer out;
  out.Text(bytes);
  return out.Take();
}

bool SendMessage(int socket, std::string_view bytes) {
  return SendAll(socket, FramedMessage(bytes));
}

std::optional<std::string> ReceiveMessage(int socket, std::size_t largest) {
  std::uint32_t length = 0;
  // The length is checked before the string is made, so an announced size beyond largest costs no
  // memory. The message's bytes then stay unread in the socket, and the stream cannot be used for
  // another message.
  if (!ReceiveAll(socket, reinterpret_cast<char*>(&length), sizeof length) || length > largest)
    return std::nullopt;
  std::string bytes(length, '\0');
  if (!ReceiveAll(socket, bytes.data(), length)) return std::nullopt;
  return bytes;
}

}  // namespace fx
