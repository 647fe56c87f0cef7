// CompileInChildProcess: a child made with fork serves requests over a socket pair; each
// message is its length in bytes and then the bytes.
#include "platform/d3dx10/effect/compile_isolation.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace fx {
namespace {

// Numbers are 32 bits in this machine's order; texts are a length and the bytes.
void PutWord(std::string& out, std::uint32_t word) {
  out.append(reinterpret_cast<const char*>(&word), sizeof word);
}

void PutText(std::string& out, std::string_view text) {
  PutWord(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// Reads the fields in the order they were put. Each read checks the remaining size first and
// returns false when the bytes run out; a caller must then stop, as Text may already have consumed
// its length.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Word(std::uint32_t& word) { return Bytes(&word, sizeof word); }
  bool Bytes(void* into, std::size_t size) {
    if (bytes_.size() < size) return false;
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0) std::memcpy(into, bytes_.data(), size);
    bytes_.remove_prefix(size);
    return true;
  }
  // A view into the bytes, valid while they are.
  bool Text(std::string_view& text) {
    std::uint32_t length = 0;
    if (!Word(length) || bytes_.size() < length) return false;
    text = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// The order of the fields is the format: ReadRequest must read them in the same order.
std::string RequestBytes(const ShaderCompileRequest& request) {
  std::string out;
  PutText(out, request.source);
  PutText(out, request.sourceName);
  PutText(out, request.entryPoint);
  PutWord(out, request.stage == ShaderStage::Vertex ? 0 : 1);
  PutText(out, request.preamble);
  return out;
}

// The texts of the request become views into bytes, which must therefore outlive it.
bool ReadRequest(std::string_view bytes, ShaderCompileRequest& request) {
  Reader reader(bytes);
  std::uint32_t stage = 0;
  if (!reader.Text(request.source) || !reader.Text(request.sourceName) ||
      !reader.Text(request.entryPoint) || !reader.Word(stage) || !reader.Text(request.preamble))
    return false;
  request.stage = stage == 0 ? ShaderStage::Vertex : ShaderStage::Pixel;
  return reader.AtEnd();
}

std::string ResultBytes(const CompiledShader& compiled) {
  std::string out;
  PutWord(out, compiled.succeeded ? 1 : 0);
  // Counted in 32-bit words, not bytes: 3 words are followed by 12 bytes.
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
  std::uint32_t succeeded = 0, words = 0, messages = 0;
  // Bounds the count before the resize allocates for it: a result of 100 bytes can claim at most
  // 25 words.
  if (!reader.Word(succeeded) || !reader.Word(words) || words > bytes.size() / 4) return false;
  compiled.succeeded = succeeded != 0;
  compiled.spirv.resize(words);
  if (!reader.Bytes(compiled.spirv.data(), words * sizeof(std::uint32_t))) return false;
  // Each message takes at least 12 bytes, so a count above the total size cannot be genuine.
  if (!reader.Word(messages) || messages > bytes.size()) return false;
  for (std::uint32_t i = 0; i < messages; ++i) {
    std::uint32_t line = 0, isError = 0;
    std::string_view text;
    if (!reader.Word(line) || !reader.Word(isError) || !reader.Text(text)) return false;
    compiled.messages.push_back({static_cast<int>(line), isError != 0, std::string(text)});
  }
  // On false, compiled may be partly filled, and the caller has to discard it.
  return reader.AtEnd();
}

// Whole messages over the socket; false when the other end has gone. MSG_NOSIGNAL: a
// vanished peer is a result, not a SIGPIPE.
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
    // Zero means that the other end has closed, which also ends a message cut off in the middle.
    if (received <= 0) return false;
    into += received;
    size -= static_cast<std::size_t>(received);
  }
  return true;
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
  if (!ReceiveAll(socket, bytes.data(), length)) return std::nullopt;
  return bytes;
}

// The child: a crash ends it by its signal, with no handler of this process's (sanitizers,
// fuzzers) taking it for the parent's; it ends straight through the kernel, with no exit
// handlers, when the parent is gone.
[[noreturn]] void Serve(int socket, ShaderCompile compile) {
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) std::signal(signal, SIG_DFL);
  for (;;) {
    const std::optional<std::string> bytes = ReceiveMessage(socket);
    ShaderCompileRequest request{};
    // The usual way out: ReceiveMessage finds the parent's end closed. A request that does not
    // parse ends the child too.
    if (!bytes || !ReadRequest(*bytes, request)) break;
    if (!SendMessage(socket, ResultBytes(compile(request)))) break;
  }
  syscall(SYS_exit_group, 0);
  // Serve must not return, or the child would carry on as a second copy of the program.
  for (;;) pause();
}

// The parent's record of its child; a pid of -1 means that there is none and the next compile
// starts one.
struct Server {
  pid_t pid = -1;
  int socket = -1;
};

// One child and one socket for the whole process, used here without a lock. Calls must not
// overlap, as their messages would mix on the socket.
Server server;

bool StartServer(ShaderCompile compile) {
  int ends[2];
  // Close-on-exec keeps the ends out of programs this process starts; a copy held there would hide
  // the closing of the socket.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    std::fprintf(stderr, "HLSL compiler: no socket to a child process (%s); compiling here\n",
                 std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "HLSL compiler: no child process (%s); compiling here\n",
                 std::strerror(errno));
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (child == 0) {
    // With its own copy of the parent's end open, the child would not see the stream end when the
    // parent goes.
    close(ends[0]);
    Serve(ends[1], compile);
  }
  // Only the child may hold this end, so that its death makes the parent's recv return zero
  // instead of waiting forever.
  close(ends[1]);
  server = {child, ends[0]};
  return true;
}

// After the child has gone: how it ended, for the message of the compile it ended on.
std::string HowTheServerEnded() {
  // Closed before the wait: a child still alive, as after a reply that did not parse, then sees
  // the stream end and exits, and waitpid can return.
  close(server.socket);
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(server.pid, &status, 0)) < 0 && errno == EINTR) {
  }
  // Cleared only after waitpid has used the pid; from here on the next compile makes a new child.
  server = {};
  if (waited > 0 && WIFSIGNALED(status)) {
    return std::string("the HLSL compiler crashed on this source (") + strsignal(WTERMSIG(status)) +
           ")";
  }
  return "the HLSL compiler ended on this source without a result";
}

}  // namespace

CompiledShader CompileInChildProcess(ShaderCompile compile, const ShaderCompileRequest& request) {
  if (server.pid < 0 && !StartServer(compile)) return compile(request);
  std::optional<std::string> result;
  // When the send fails, result stays empty and the compile ends in the failure below.
  if (SendMessage(server.socket, RequestBytes(request))) result = ReceiveMessage(server.socket);
  CompiledShader compiled;
  if (result && ReadResult(*result, compiled)) return compiled;
  // Drops whatever ReadResult filled in before it gave up, so the failed result carries no SPIR-V
  // and only the message below.
  compiled = {};
  compiled.messages.push_back({0, true, HowTheServerEnded()});
  return compiled;
}

}  // namespace fx
