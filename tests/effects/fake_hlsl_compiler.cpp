// A stand-in for orbital-hlsl-compiler that answers its first request as the variable
// ORBITAL_FAKE_ANSWER says, for the tests of what the client makes of hostile answers:
//   (unset)       a good compile
//   huge-length   announces an answer of 4 GB
//   extra-bytes   sends a whole answer and more
//   garbage       sends bytes that are no answer
//   bad-member    a compile whose variable lies beyond its constant buffer
//   nul-glsl      a compile whose GLSL holds a NUL byte
//   close         closes its socket and ends
//   exit-3        ends with the status of a compiler out of memory
//   crash         aborts
//   silence       never answers
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/compile_protocol.h"

namespace {

fx::CompiledShader AGoodCompile() {
  fx::CompiledShader compiled;
  compiled.succeeded = true;
  compiled.translated.glsl = "#version 330\nvoid main() {}\n";
  compiled.reflection.constantBuffers.push_back(
      {"$Global", 16, {{"tint", 0, 16, fx::ValueClass::Vector, fx::ScalarType::Float, 1, 4, false, 0, 0}}});
  return compiled;
}

void SendRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = write(fx::kRequestSocket, bytes.data(), bytes.size());
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

int main() {
  const char* setting = std::getenv("ORBITAL_FAKE_ANSWER");
  const std::string answer = setting != nullptr ? setting : "";
  if (!fx::ReceiveMessage(fx::kRequestSocket, 1 << 20)) return 1;
  fx::CompiledShader compiled = AGoodCompile();
  if (answer == "huge-length") {
    SendRaw(std::string("\xff\xff\xff\xff", 4));
  } else if (answer == "extra-bytes") {
    SendRaw(fx::FramedMessage(fx::ResultBytes(compiled)) + "more");
  } else if (answer == "garbage") {
    SendRaw(fx::FramedMessage("these are no answer of the compiler"));
  } else if (answer == "bad-member") {
    compiled.reflection.constantBuffers[0].members[0].offset = 4096;
    fx::SendMessage(fx::kRequestSocket, fx::ResultBytes(compiled));
  } else if (answer == "nul-glsl") {
    compiled.translated.glsl += std::string(1, '\0');
    fx::SendMessage(fx::kRequestSocket, fx::ResultBytes(compiled));
  } else if (answer == "close") {
    return 0;
  } else if (answer == "exit-3") {
    return 3;
  } else if (answer == "crash") {
    std::abort();
  } else if (answer != "silence") {
    fx::SendMessage(fx::kRequestSocket, fx::ResultBytes(compiled));
  }
  // Waits for the client to end it, as a compiler that has answered does.
  char ignored;
  while (read(fx::kRequestSocket, &ignored, 1) > 0) {
  }
  return 0;
}
