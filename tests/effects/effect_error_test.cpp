// Effects that cannot be created fail with a negative result, leave nothing behind (the
// fixture checks for leaks), and name the file and line on stderr and in the error blob.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "effect_fixture.h"
#include "platform/win32/utf16.h"
#include "tests/effects/fifo_wait_guard.h"

namespace {

// Feeds effect creation inputs that must be refused and checks what a caller can see of the
// refusal: the returned code, the effect pointer and the text on stderr. Two parameterised suites
// read their rows from tables, one of fixtures with a fault in their source and one of unusable
// arguments. The single tests cover missing, unreadable and specially named files, and sources
// held in memory. Each test starts a stderr capture before the call and ends it afterwards, since
// gtest treats a second capture while one is open as fatal.
struct FailureCase {
  const char* fixture;
  // Compared for equality, so a row pins the exact code and not merely a negative one.
  HRESULT result;
  const char* message;    // the first line of stderr starts with this
  // Keeps the indentation it has in the fixture; the test adds four more spaces in front.
  const char* shownLine;  // the offending source line, shown below it
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FailureCase.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.fixture; }

// EffectTest already derives from testing::Test, so the second base is WithParamInterface and not
// TestWithParam, which would bring in a second testing::Test.
class CreationFailureTest : public EffectTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CreationFailureTest, FailsAndSaysWhereAndWhy) {
  const FailureCase& c = GetParam();
  // A non-null start value that is never dereferenced: the null check below can pass only if the
  // creation call itself clears the pointer.
  ID3D10Effect* effect = reinterpret_cast<ID3D10Effect*>(this);
  ID3D10Blob* errors = nullptr;
  ::testing::internal::CaptureStderr();
  const HRESULT result = CreateFromFixture(c.fixture, &effect, &errors);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(result, c.result);
  EXPECT_EQ(effect, nullptr);
  // A search backwards from position 0 can match only at index 0, so this means "starts with".
  EXPECT_EQ(stderrText.rfind(c.message, 0), 0u) << stderrText;
  // The newlines on both sides pin a whole line. The indentation adds up: the statement in
  // effect_syntax_error.fx has eight spaces of its own, so twelve are expected on stderr.
  EXPECT_NE(stderrText.find(std::string("\n    ") + c.shownLine + "\n"), std::string::npos)
      << stderrText;
  // Fatal, because the lines below dereference the blob.
  ASSERT_NE(errors, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(errors->GetBufferPointer())), stderrText);
  // The blob's size counts the terminating zero, which the line above relies on when it reads the
  // buffer as a C string.
  EXPECT_EQ(errors->GetBufferSize(), stderrText.size() + 1);
  // The blob arrives with a reference that belongs to the caller.
  errors->Release();
}

// Each message holds a line number of its fixture, so adding a line above the fault there means
// changing the row here. The line shown may be the pass statement instead of the declaration:
// unfed_pixel_input.fx names TEXCOORD3 but shows the SetPixelShader call. In the constant buffer
// row, 4800000000 is past 4294967295, the largest 32-bit offset.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CreationFailureTest,
    ::testing::Values(
        FailureCase{"hlsl_error.fx", E_FAIL,
                    "fixtures/hlsl_error.fx:11: 'undeclaredColour' : unknown variable",
                    "    return undeclaredColour * 2;"},
        FailureCase{"effect_syntax_error.fx", E_FAIL,
                    "fixtures/effect_syntax_error.fx:17: unknown pass statement 'SetGeometryShadr'",
                    "        SetGeometryShadr(NULL);"},
        FailureCase{"unknown_entry_point.fx", E_FAIL,
                    "fixtures/unknown_entry_point.fx:13: entry point 'MissingPS' not found",
                    "        SetPixelShader(CompileShader(ps_4_0, MissingPS()));"},
        FailureCase{"unknown_profile.fx", E_FAIL,
                    "fixtures/unknown_profile.fx:16: unknown vertex shader profile 'vs_5_0'",
                    "        SetVertexShader(CompileShader(vs_5_0, VS()));"},
        FailureCase{"unfed_pixel_input.fx", E_FAIL,
                    "fixtures/unfed_pixel_input.fx:26: pixel shader input TEXCOORD3 of PS is not "
                    "written by VS",
                    "        SetPixelShader(CompileShader(ps_4_0, PS()));"},
        FailureCase{"unfed_geometry_input.fx", E_FAIL,
                    "fixtures/unfed_geometry_input.fx:34: geometry shader input TEXCOORD3 of GS "
                    "is not written by VS",
                    "        SetGeometryShader(CompileShader(gs_4_0, GS()));"},
        FailureCase{"geometry_profile.fx", E_FAIL,
                    "fixtures/geometry_profile.fx:23: unknown geometry shader profile 'gs_5_0': "
                    "fx_4_0 passes use gs_4_0",
                    "        SetGeometryShader(CompileShader(gs_5_0, GS()));"},
        FailureCase{"viewport_index.fx", E_FAIL,
                    "fixtures/viewport_index.fx:8: SV_ViewportArrayIndex is not supported "
                    "(OpenGL 3.3 has one viewport): GS uses it",
                    "    uint viewport : SV_ViewportArrayIndex;"},
        FailureCase{"render_target_index_read.fx", E_FAIL,
                    "fixtures/render_target_index_read.fx:9: SV_RenderTargetArrayIndex is not "
                    "supported (OpenGL 3.3 pixel shaders cannot read it): PS uses it",
                    "    uint target : SV_RenderTargetArrayIndex;"},
        FailureCase{"constant_buffer_beyond_4_gb.fx", E_FAIL,
                    "fixtures/constant_buffer_beyond_4_gb.fx:23: VS: constant buffer Big: "
                    "variable 'huge' reaches 4800000000 bytes into its constant buffer, beyond "
                    "the 32-bit offsets of Direct3D 10",
                    "        SetVertexShader(CompileShader(vs_4_0, VS()));"},
        FailureCase{"stream_output.fx", E_FAIL,
                    "fixtures/stream_output.fx:35: stream output (ConstructGSWithSO) is not "
                    "supported",
                    "        SetGeometryShader(ConstructGSWithSO(CompileShader(gs_4_0, GS()), "
                    "\"SV_POSITION.xyzw\"));"}));

// The code has to arrive twice, as the return value and through the last parameter. No error blob
// is asked for, so stderr must get the message without one.
TEST_F(EffectTest, MissingFileIsFileNotFound) {
  ID3D10Effect* effect = nullptr;
  HRESULT result = S_OK;
  const std::u16string path = u"fixtures/Kelvorn-absent.fx";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(D3DX10CreateEffectFromFileW(path.c_str(), nullptr, nullptr, "fx_4_0",
                                        D3D10_SHADER_ENABLE_STRICTNESS, 0, device(), nullptr,
                                        nullptr, &effect, nullptr, &result),
            D3D10_ERROR_FILE_NOT_FOUND);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, D3D10_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(effect, nullptr);
  // The path is followed directly by the reason: with no source text there is no line number to
  // give.
  EXPECT_EQ(stderrText.rfind("fixtures/Kelvorn-absent.fx: cannot open the effect file", 0), 0u)
      << stderrText;
}

TEST_F(EffectTest, UnreadableFileFails) {
  ID3D10Effect* effect = nullptr;
  ::testing::internal::CaptureStderr();
  // The name exists, so the failure expected is "cannot read" and not the "cannot open" of a
  // missing file. The exact code is left open.
  EXPECT_LT(CreateFromFixture("golden", &effect), 0);  // a directory
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
  EXPECT_EQ(effect, nullptr);
}

// Opened without blocking and refused for what it is: a FIFO would wait for a writer in
// open() and a device would never end.
TEST_F(EffectTest, AFifoOrADeviceIsNoEffectFileAndIsRefusedAtOnce) {
  // A writable array, because mkdtemp replaces the six X characters in place; the path of the FIFO
  // can be built only after that.
  char folder[] = "/tmp/effect-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/Kelvorn.fx";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    ID3D10Effect* effect = nullptr;
    // The creation call takes UTF-16, while the expected message below is built from the UTF-8
    // path.
    const std::u16string path16 = Utf8ToUtf16(path);
    ::testing::internal::CaptureStderr();
    const HRESULT created = CallNotWaitingOn(path, "the effect creation", [&] {
      return D3DX10CreateEffectFromFileW(path16.c_str(), nullptr, nullptr, "fx_4_0", 0, 0, device(),
                                         nullptr, nullptr, &effect, nullptr, nullptr);
    });
    EXPECT_EQ(created, E_FAIL) << path;
    // Compares the whole text, so any extra output fails too. The second round expects "/dev/zero:
    // cannot read the effect file: a device, not a regular file".
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              path + ": cannot read the effect file: " + (path == fifo ? "a FIFO" : "a device") +
                  ", not a regular file\n");
    EXPECT_EQ(effect, nullptr);
  }
  // The FIFO goes first, as rmdir removes only an empty folder.
  unlink(fifo.c_str());
  rmdir(folder);
}

// Each of the six katakana is one UTF-16 unit but three UTF-8 bytes, so a conversion that merely
// dropped the high bytes would not give the name expected in the message.
TEST_F(EffectTest, FileNameIsUtf16) {
  ID3D10Effect* effect = nullptr;
  ::testing::internal::CaptureStderr();
  const std::u16string path = u"fixtures/\u30AB\u30EB\u30F4\u30A9\u30EB\u30F3.fx";
  EXPECT_EQ(D3DX10CreateEffectFromFileW(path.c_str(), nullptr, nullptr, "fx_4_0", 0, 0, device(),
                                        nullptr, nullptr, &effect, nullptr, nullptr),
            D3D10_ERROR_FILE_NOT_FOUND);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(stderrText.find(Utf16ToUtf8(path)), std::string::npos) << stderrText;
}

// One call of the creation function. The three flags choose between null and a non-null pointer
// for their argument.
struct ArgumentCase {
  const char* what;
  const char* profile;
  UINT hlslFlags;
  UINT fxFlags;
  bool withDevice;
  bool withInclude;
  bool withPool;
  HRESULT result;
  // The default lets rows end at the result; the row without a file name overrides it with null.
  const char16_t* fileName = u"fixtures/points.fx";
};

void PrintTo(const ArgumentCase& argument, std::ostream* out) { *out << argument.what; }

class ArgumentTest : public EffectTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ArgumentTest, UnusableArgumentsAreRefused) {
  const ArgumentCase& c = GetParam();
  int stand_in = 0;  // never dereferenced: only null is accepted
  // Left over from an earlier call: a refusal must clear it.
  ID3D10Effect* effect = reinterpret_cast<ID3D10Effect*>(&stand_in);
  // Starts as success, so a refusal that left this parameter unwritten would fail the comparison.
  HRESULT result = S_OK;
  ::testing::internal::CaptureStderr();
  const HRESULT returned = D3DX10CreateEffectFromFileW(
      c.fileName, nullptr,
      c.withInclude ? reinterpret_cast<ID3D10Include*>(&stand_in) : nullptr, c.profile, c.hlslFlags,
      c.fxFlags, c.withDevice ? device() : nullptr,
      c.withPool ? reinterpret_cast<ID3D10EffectPool*>(&stand_in) : nullptr, nullptr, &effect,
      nullptr, &result);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(returned, c.result) << c.what;
  EXPECT_EQ(result, c.result) << c.what;
  EXPECT_EQ(effect, nullptr);
  // Some explanation must be printed, but its wording is free.
  EXPECT_FALSE(stderrText.empty()) << c.what;
}

// The three booleans are device, include handler and pool, in that order: true, true, false passes
// a device and a handler but no pool. E_INVALIDARG goes with missing or wrong values, E_NOTIMPL
// with D3DX features that are not offered. 0x801 is D3D10_SHADER_ENABLE_STRICTNESS (0x800)
// together with the 0x1 that the row is about.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ArgumentTest,
    ::testing::Values(
        ArgumentCase{"profile fx_5_0", "fx_5_0", 0, 0, true, false, false, E_INVALIDARG},
        ArgumentCase{"no profile", nullptr, 0, 0, true, false, false, E_INVALIDARG},
        ArgumentCase{"no device", "fx_4_0", 0, 0, false, false, false, E_INVALIDARG},
        ArgumentCase{"no file name", "fx_4_0", 0, 0, true, false, false, E_INVALIDARG, nullptr},
        ArgumentCase{"an include handler", "fx_4_0", 0, 0, true, true, false, E_NOTIMPL},
        ArgumentCase{"an effect pool", "fx_4_0", 0, 0, true, false, true, E_NOTIMPL},
        ArgumentCase{"HLSL flag 0x1", "fx_4_0", 0x801, 0, true, false, false, E_NOTIMPL},
        ArgumentCase{"effect flags", "fx_4_0", 0, 1, true, false, false, E_NOTIMPL}));

// Colour and Count are both globals, so they share the $Global buffer although one is float and
// the other int.
TEST_F(EffectTest, ConstantBufferMixingFloatsAndIntegersIsNotSupported) {
  const char source[] =
      "float4 Colour;\n"
      "int Count;\n"
      "float4 VS(float4 p : POSITION) : SV_POSITION { return p * Count; }\n"
      "float4 PS() : SV_Target { return Colour; }\n"
      "technique10 T { pass P {\n"
      "  SetVertexShader(CompileShader(vs_4_0, VS()));\n"
      "  SetPixelShader(CompileShader(ps_4_0, PS())); } }\n";
  ID3D10Effect* effect = nullptr;
  ::testing::internal::CaptureStderr();
  // The source is an array, so sizeof gives its length, and the subtraction leaves out the
  // terminating zero.
  EXPECT_EQ(D3DX10CreateEffectFromMemory(source, sizeof source - 1, "mixed.fx", nullptr, nullptr,
                                         "fx_4_0", 0, 0, device(), nullptr, nullptr, &effect,
                                         nullptr, nullptr),
            E_FAIL);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stderrText.rfind("mixed.fx:6: VS: constant buffer $Global mixes", 0), 0u) << stderrText;
}

// Whatever bytes arrive, creation ends with a result and no crash or leak.
TEST_F(EffectTest, GarbageFromMemoryFailsCleanly) {
  // Among these are text that breaks off early, an index too large for 32 bits, and a pass that
  // sets a pixel shader but no vertex shader.
  const char* sources[] = {
      "technique10", "technique10 T { pass P { SetVertexShader(CompileShader(vs_4_0,",
      "\xff\xfe\x00\x01 {{{{ ]]]] ((((", "BlendState B { BlendEnable[999999999999] = TRUE; };",
      "float4 PS() : SV_Target { return 1; } technique10 T { pass P { "
      "SetPixelShader(CompileShader(ps_4_0, PS())); } }"};
  ::testing::internal::CaptureStderr();
  for (const char* source : sources) {
    ID3D10Effect* effect = nullptr;
    // The length includes the terminating zero, so "technique10" arrives as 12 bytes. Only the
    // sign of the result is checked.
    EXPECT_LT(D3DX10CreateEffectFromMemory(source, std::strlen(source) + 1, "garbage.fx", nullptr,
                                           nullptr, "fx_4_0", 0, 0, device(), nullptr, nullptr,
                                           &effect, nullptr, nullptr),
              0)
        << source;
    EXPECT_EQ(effect, nullptr);
  }
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
