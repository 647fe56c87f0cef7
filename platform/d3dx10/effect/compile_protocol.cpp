// The compiler process's messages: numbers as 32 bits in this machine's order, texts as a
// length and the bytes.
#include "platform/d3dx10/effect/compile_protocol.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace fx {
namespace {

// Turns compile requests and results into flat byte strings and back, and carries such strings
// over a stream socket. The writers append words and length-prefixed texts in a fixed field order,
// and a Reader walks the bytes in that same order, so a field added on one side must be added at
// the same place on the other. SendMessage puts one more length in front of the whole, which
// ReceiveMessage reads first to learn how many bytes belong to the message.
void PutWord(std::string& out, std::uint32_t word) {
  out.append(reinterpret_cast<const char*>(&word), sizeof word);
}

void PutText(std::string& out, std::string_view text) {
  PutWord(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// Consumes its view from the front: a successful read drops the bytes it took, so calls must
// follow the writer's order. It owns nothing, and the texts it hands out point into the caller's
// bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Word(std::uint32_t& word) { return Bytes(&word, sizeof word); }
  bool Bytes(void* into, std::size_t size) {
    if (bytes_.size() < size) return false;
    // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
    if (size > 0) std::memcpy(into, bytes_.data(), size);
    bytes_.remove_prefix(size);
    return true;
  }
  bool Text(std::string_view& text) {
    std::uint32_t length = 0;
    // On failure the length may already be consumed, so a Reader is of no use after a failed read.
    if (!Word(length) || bytes_.size() < length) return false;
    text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return true;
  }
  // A flag is written as 0 or 1; anything else is no message of ours.
  bool Flag(bool& flag) {
    std::uint32_t word = 0;
    if (!Word(word) || word > 1) return false;
    flag = word == 1;
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }
  std::size_t Left() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

bool SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    // With MSG_NOSIGNAL a closed peer gives an error instead of a signal. send may take only part
    // of the data; the loop goes on with the rest.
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
    // Zero means the peer closed the stream, so a message cut off midway fails as an error does.
    if (received <= 0) return false;
    into += received;
    size -= static_cast<std::size_t>(received);
  }
  return true;
}

}  // namespace

std::string RequestBytes(const ShaderCompileRequest& request) {
  std::string out;
  PutText(out, request.source);
  PutText(out, request.sourceName);
  PutText(out, request.entryPoint);
  PutWord(out, static_cast<std::uint32_t>(request.stage));
  PutText(out, request.preamble);
  return out;
}

bool ReadRequest(std::string_view bytes, ShaderCompileRequest& request) {
  Reader reader(bytes);
  std::uint32_t stage = 0;
  if (!reader.Text(request.source) || !reader.Text(request.sourceName) ||
      !reader.Text(request.entryPoint) || !reader.Word(stage) || !reader.Text(request.preamble))
    return false;
  if (stage > static_cast<std::uint32_t>(ShaderStage::Geometry)) return false;
  request.stage = static_cast<ShaderStage>(stage);
  return reader.AtEnd();
}

std::string ResultBytes(const CompiledShader& compiled) {
  std::string out;
  PutWord(out, compiled.succeeded ? 1 : 0);
  PutWord(out, static_cast<std::uint32_t>(compiled.spirv.size()));
  if (!compiled.spirv.empty()) {
    out.append(reinterpret_cast<const char*>(compiled.spirv.data()),
               compiled.spirv.size() * sizeof(std::uint32_t));
  }
  PutWord(out, static_cast<std::uint32_t>(compiled.messages.size()));
  for (const CompilerMessage& message : compiled.messages) {
    PutWord(out, static_cast<std::uint32_t>(message.line));
    PutWord(out, message.isError ? 1 : 0);
    PutText(out, message.text);
  }
  return out;
}

bool ReadResult(std::string_view bytes, CompiledShader& compiled) {
  Reader reader(bytes);
  std::uint32_t words = 0, messages = 0;
  // Dividing the bytes left, not multiplying words, cannot overflow, and it bounds the resize
  // below: with 40 bytes left, at most 10 words pass.
  if (!reader.Flag(compiled.succeeded) || !reader.Word(words) || words > reader.Left() / 4)
    return false;
  compiled.spirv.resize(words);
  if (!reader.Bytes(compiled.spirv.data(), words * sizeof(std::uint32_t))) return false;
  // A message takes at least 12 bytes (line, flag, text length), so a count above the bytes left
  // cannot be true.
  if (!reader.Word(messages) || messages > reader.Left()) return false;
  compiled.messages.clear();
  for (std::uint32_t i = 0; i < messages; ++i) {
    std::uint32_t line = 0;
    bool isError = false;
    std::string_view text;
    if (!reader.Word(line) || !reader.Flag(isError) || !reader.Text(text)) return false;
    compiled.messages.push_back({static_cast<int>(line), isError, std::string(text)});
  }
  return reader.AtEnd();
}

bool SendMessage(int socket, std::string_view bytes) {
  std::string framed;
  PutText(framed, bytes);
  return SendAll(socket, framed);
}

std::optional<std::string> ReceiveMessage(int socket) {
  std::uint32_t length = 0;
  if (!ReceiveAll(socket, reinterpret_cast<char*>(&length), sizeof length)) return std::nullopt;
  std::string bytes(length, '\0');
  // A length of 0 succeeds without a recv, so an empty message gives an empty string, not nullopt.
  if (!ReceiveAll(socket, bytes.data(), length)) return std::nullopt;
  return bytes;
}

}  // namespace fx
