// D3DX10CreateEffectFromFileW and D3DX10CreateEffectFromMemory: argument checks, reading
// the file, and reporting the compiler's messages on stderr and in the error blob.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/d3dx10/effect/blob.h"
#include "platform/d3dx10/effect/diagnostics.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/d3dx10/effect/effect_builder.h"
#include "platform/files/regular_file.h"
#include "platform/win32/utf16.h"

namespace {

// ArgumentProblem refuses a request with a bit outside this mask, so 0 and 0x800 are the two
// values that get through.
constexpr UINT kSupportedHlslFlags = D3D10_SHADER_ENABLE_STRICTNESS;
// Far beyond any effect; the compiler's memory limit would stop a source of this size anyway.
constexpr std::size_t kLargestEffectFile = std::size_t{64} << 20;

// Says what is wrong on stderr and hands the result back, as both entry points finish.
HRESULT Finish(HRESULT outcome, const std::string& messages, ID3D10Blob** errors, HRESULT* result) {
  // Written as plain text and not as a format string, because the messages quote source lines that
  // may contain percent signs.
  if (!messages.empty()) std::fputs(messages.c_str(), stderr);
  // The blob is made on success too, so warnings reach the caller. With no messages the pointer is
  // set to null, which keeps the caller from reading an old value.
  if (errors != nullptr) *errors = messages.empty() ? nullptr : fx::CreateTextBlob(messages);
  if (result != nullptr) *result = outcome;
  return outcome;
}

// For refusals made before a Diagnostics exists. Finish passes text on unchanged, so the prefix
// and the line end are added here.
HRESULT Refuse(HRESULT outcome, const std::string& why, ID3D10Blob** errors, HRESULT* result) {
  return Finish(outcome, "D3DX10CreateEffect: " + why + "\n", errors, result);
}

// The arguments both entry points share besides their source.
struct SharedArguments {
  ID3D10Include* include;
  LPCSTR profile;
  UINT hlslFlags;
  UINT fxFlags;
  ID3D10Device* device;
  ID3D10EffectPool* effectPool;
  ID3DX10ThreadPump* pump;
  ID3D10Effect** effect;
};

// An empty string when the arguments can be used, otherwise why not, with outcome set.
std::string ArgumentProblem(const SharedArguments& arguments, HRESULT& outcome) {
  // The outcome is set ahead for the group of checks below it: returns before the next assignment
  // give E_INVALIDARG, those after it E_NOTIMPL. A new check belongs in the group whose result it
  // should have.
  outcome = E_INVALIDARG;
  if (arguments.effect == nullptr) return "no place for the effect was given";
  if (arguments.device == nullptr) return "no device was given";
  const LPCSTR profile = arguments.profile;
  // The null test comes first because a string_view cannot be built from a null pointer. The match
  // is exact, so "FX_4_0" is refused.
  if (profile == nullptr || std::string_view(profile) != "fx_4_0") {
    return "profile '" + std::string(profile != nullptr ? profile : "(null)") +
           "' is not supported: use fx_4_0";
  }
  outcome = E_NOTIMPL;
  if (arguments.include != nullptr) return "include handlers are not supported";
  if (arguments.effectPool != nullptr) return "effect pools are not supported";
  if (arguments.pump != nullptr) return "thread pumps are not supported: effects compile synchronously";
  // Only the unsupported bits are named: flags of 0x801 leave 0x1 after the mask. The longest
  // text, "0x" and eight digits with the NUL, takes 11 of the 16 bytes.
  if ((arguments.hlslFlags & ~kSupportedHlslFlags) != 0) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", arguments.hlslFlags & ~kSupportedHlslFlags);
    return std::string("HLSL compile flags ") + flags + " are not supported";
  }
  if (arguments.fxFlags != 0) return "effect flags are not supported: pass 0";
  outcome = S_OK;
  return {};
}

// What both entry points check first: no effect until one is made, usable arguments and a
// source (`missingSource` says which is absent). S_OK, or the refusal, said and handed back.
HRESULT CheckArguments(const SharedArguments& arguments, bool sourceGiven,
                       const char* missingSource, ID3D10Blob** errors, HRESULT* result) {
  // Cleared before the checks, so that each refusal leaves a null effect. The pointer itself has
  // not been checked yet, hence the test.
  if (arguments.effect != nullptr) *arguments.effect = nullptr;
  HRESULT outcome = S_OK;
  std::string problem = ArgumentProblem(arguments, outcome);
  // A missing source is reported only when the other arguments are usable, since one refusal
  // carries one message.
  if (problem.empty() && !sourceGiven) {
    problem = missingSource;
    outcome = E_INVALIDARG;
  }
  // On S_OK neither errors nor result has been written; the later call of Finish does that.
  return problem.empty() ? S_OK : Refuse(outcome, problem, errors, result);
}

// Makes one line for each macro: {"A", "1"} and {"B", null} give "#define A 1" and "#define B "
// with nothing after the space. A null array gives an empty preamble.
std::string PreambleOf(const D3D10_SHADER_MACRO* defines) {
  std::string preamble;
  for (; defines != nullptr && defines->Name != nullptr; ++defines) {
    preamble += "#define ";
    preamble += defines->Name;
    preamble += ' ';
    preamble += defines->Definition != nullptr ? defines->Definition : "";
    preamble += '\n';
  }
  return preamble;
}

// Reads a whole regular file; on failure returns the result and says why in problem. A FIFO
// or a device of that name is refused rather than waited on.
HRESULT ReadFile(const std::string& path, std::string& contents, std::string& problem) {
  const OpenedFile opened = OpenRegularFile(path);
  const int file = opened.descriptor;
  // A negative descriptor with errorNumber 0 passes this test and is caught by the next one, which
  // says "cannot read" instead of "cannot open".
  if (file < 0 && opened.errorNumber != 0) {
    problem = path + ": cannot open the effect file: " + opened.problem;
    // ENOTDIR counts as missing too: it comes up when a path such as a.fx/b.fx goes through a
    // plain file.
    const bool missing = opened.errorNumber == ENOENT || opened.errorNumber == ENOTDIR;
    return missing ? D3D10_ERROR_FILE_NOT_FOUND : E_FAIL;
  }
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) {
    problem = path + ": cannot read the effect file: " + (file < 0 ? opened.problem : std::strerror(errno));
    // Closed only after the message is built, because close may overwrite errno.
    if (file >= 0) close(file);
    return E_FAIL;
  }
  // Refuses a large file before reading any of it. Exactly 64 MB is still accepted.
  if (static_cast<std::uint64_t>(status.st_size) > kLargestEffectFile) {
    problem = path + ": cannot read the effect file: it is larger than " +
              std::to_string(kLargestEffectFile >> 20) + " MB";
    close(file);
    return E_FAIL;
  }
  char buffer[65536];
  ssize_t count = 0;
  // One read may return less than the buffer holds, so the loop goes on until 0 marks the end of
  // the file.
  while ((count = read(file, buffer, sizeof buffer)) != 0) {
    if (count < 0 && errno == EINTR) continue;
    // The sign is tested before the cast, which would turn -1 into a huge size. The size is
    // checked again because the file may have grown since fstat.
    if (count < 0 || contents.size() + static_cast<std::size_t>(count) > kLargestEffectFile) {
      problem = path + ": cannot read the effect file: " +
                (count < 0 ? std::strerror(errno) : "it grew while it was read");
      close(file);
      return E_FAIL;
    }
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  close(file);
  return S_OK;
}

HRESULT CreateEffect(std::string_view text, const std::string& sourceName,
                     const D3D10_SHADER_MACRO* defines, ID3D10Device* device, ID3D10Effect** effect,
                     ID3D10Blob** errors, HRESULT* result) {
  fx::Diagnostics diagnostics(sourceName, text);
  // The preamble travels beside the text and is not joined to it, so the text that Diagnostics
  // quotes has no lines the user did not write.
  const HRESULT outcome = fx::BuildEffect({text, PreambleOf(defines)}, device, diagnostics, effect);
  return Finish(outcome, diagnostics.Text(), errors, result);
}

}  // namespace

HRESULT D3DX10CreateEffectFromFileW(LPCWSTR fileName, const D3D10_SHADER_MACRO* defines,
                                    ID3D10Include* include, LPCSTR profile, UINT hlslFlags,
                                    UINT fxFlags, ID3D10Device* device,
                                    ID3D10EffectPool* effectPool, ID3DX10ThreadPump* pump,
                                    ID3D10Effect** effect, ID3D10Blob** errors, HRESULT* result) {
  // The braces fill SharedArguments by position, so this order must follow the struct's fields,
  // not the parameters above.
  const HRESULT checked =
      CheckArguments({include, profile, hlslFlags, fxFlags, device, effectPool, pump, effect},
                     fileName != nullptr, "no file name was given", errors, result);
  if (checked != S_OK) return checked;

  const std::string path = Utf16ToUtf8(std::u16string_view(fileName, Utf16Length(fileName)));
  std::string source, problem;
  const HRESULT read = ReadFile(path, source, problem);
  // Goes to Finish directly, not through Refuse, because the message already starts with the path.
  if (FAILED(read)) return Finish(read, problem + "\n", errors, result);
  return CreateEffect(source, path, defines, device, effect, errors, result);
}

HRESULT D3DX10CreateEffectFromMemory(const void* data, std::size_t dataLength, LPCSTR sourceName,
                                     const D3D10_SHADER_MACRO* defines, ID3D10Include* include,
                                     LPCSTR profile, UINT hlslFlags, UINT fxFlags,
                                     ID3D10Device* device, ID3D10EffectPool* effectPool,
                                     ID3DX10ThreadPump* pump, ID3D10Effect** effect,
                                     ID3D10Blob** errors, HRESULT* result) {
  const HRESULT checked =
      CheckArguments({include, profile, hlslFlags, fxFlags, device, effectPool, pump, effect},
                     data != nullptr, "no source was given", errors, result);
  if (checked != S_OK) return checked;
  // The length comes from the caller, so the source needs no terminating NUL.
  const std::string_view text(static_cast<const char*>(data), dataLength);
  return CreateEffect(text, sourceName != nullptr ? sourceName : "(memory)", defines, device,
                      effect, errors, result);
}
