// orbital-render: one frame of the viewer's scene drawn to a PNG file without a screen.
// The framework runs on SDL's offscreen video driver (EGL on Mesa's software renderer),
// makes a single frame at the requested running time and writes it as its screenshot.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/framework/framework.h"
#include "platform/win32/utf16.h"
#include "scene/data_file_path.h"
#include "scene/hydrogen_scene.h"
#include "tools/orbital-render/render_options.h"

WCHAR dataFilePath[kDataFilePathLength] = u"orbital_2s.dat";

namespace {

namespace fs = std::filesystem;

TDXScene* scene = nullptr;
bool spin = true;

HRESULT CreateScene(ID3D10Device* device, const DXGI_SURFACE_DESC*, void*) {
  scene = new TDXHydrogenScene();
  scene->rotationAnimation = spin;
  return scene->CreateResources(device);
}

HRESULT ResizeScene(ID3D10Device* device, IDXGISwapChain* swapChain,
                    const DXGI_SURFACE_DESC* backBufferDesc, void* userContext) {
  return scene->Resize(device, swapChain, backBufferDesc, userContext);
}

void UpdateScene(double time, float elapsedTime, void* userContext) {
  scene->Update(time, elapsedTime, userContext);
}

void RenderScene(ID3D10Device* device, double time, float elapsedTime, void* userContext) {
  scene->Render(device, time, elapsedTime, userContext);
}

void DestroyScene(void*) {
  delete scene;
  scene = nullptr;
}

bool SetDataFilePath(const std::string& path) {
  const std::u16string wide = Utf8ToUtf16(path);
  if (wide.size() >= kDataFilePathLength) return false;
  std::copy(wide.begin(), wide.end(), dataFilePath);
  dataFilePath[wide.size()] = u'\0';
  return true;
}

// The framework's screenshot switch takes a path without blanks, so the frame is written
// into a private folder first and moved into place once it is complete.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "orbital-render-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbital-render: %s\n", message.c_str());
  return 2;
}

// The scene loads Kelvorn.fx from the working directory, so an effect file named by path is
// copied under that name into the private folder, which then becomes the working directory.
// Returns the folder to work in, or "" with error set.
std::string EffectFolder(const RenderOptions& options, const fs::path& scratch,
                         std::string* error) {
  std::error_code failure;
  if (options.effectFile.empty()) {
    if (fs::is_regular_file(fs::path(options.effectFolder) / "Kelvorn.fx", failure))
      return options.effectFolder;
    *error = "no Kelvorn.fx in " + options.effectFolder + " (see --effect-dir)";
    return "";
  }
  if (!fs::is_regular_file(options.effectFile, failure)) {
    *error = "cannot read the effect file " + options.effectFile;
    return "";
  }
  const fs::path folder = scratch / "effect";
  if (!fs::create_directory(folder, failure) ||
      !fs::copy_file(options.effectFile, folder / "Kelvorn.fx", failure)) {
    *error = "cannot copy the effect file " + options.effectFile + ": " + failure.message();
    return "";
  }
  return folder.string();
}

int RenderFrameToFile(const RenderOptions& options, const fs::path& frame) {
  char switches[512];
  std::snprintf(switches, sizeof switches,
                "-windowed -width:%u -height:%u -constantframetime:%.17g -quitafterframe:1 "
                "-screenshot:%s",
                options.width, options.height, options.time, frame.c_str());
  DXUTSetCallbackD3D10DeviceCreated(CreateScene);
  DXUTSetCallbackD3D10SwapChainResized(ResizeScene);
  DXUTSetCallbackD3D10DeviceDestroyed(DestroyScene);
  DXUTSetCallbackFrameMove(UpdateScene);
  DXUTSetCallbackD3D10FrameRender(RenderScene);
  DXUTInit(false, true, Utf8ToUtf16(switches).c_str(), false);
  DXUTCreateWindow(u"orbital-render");
  DXUTCreateDevice(true, static_cast<int>(options.width), static_cast<int>(options.height));
  DXUTMainLoop();
  const int exitCode = DXUTGetExitCode();
  DXUTShutdown();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) return Fail(error + "\n" + kRenderUsage);
  if (options->help) {
    std::fputs(kRenderUsage, stdout);
    return 0;
  }

  std::error_code failure;
  const fs::path pointFile = fs::absolute(options->pointFile, failure);
  const fs::path output = fs::absolute(options->output, failure);
  if (!fs::is_regular_file(pointFile, failure))
    return Fail("cannot read the point file " + options->pointFile);
  if (!SetDataFilePath(pointFile.string())) return Fail("the point file's path is too long");
  ScratchFolder scratch;
  if (scratch.path.empty()) return Fail("cannot make a temporary folder");
  const std::string effectFolder = EffectFolder(*options, scratch.path, &error);
  if (effectFolder.empty()) return Fail(error);
  if (chdir(effectFolder.c_str()) != 0) return Fail("cannot enter " + effectFolder);

  // No screen and no blocking boxes: messages go to stderr.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  spin = options->spin;

  const fs::path frame = scratch.path / "frame.png";
  const int exitCode = RenderFrameToFile(*options, frame);
  if (exitCode != 0 || !fs::exists(frame)) {
    const std::string effectNote =
        options->effectFile.empty() ? "" : "; Kelvorn.fx in the messages is " + options->effectFile;
    return Fail("the frame could not be drawn (framework exit code " + std::to_string(exitCode) +
                ")" + effectNote);
  }
  fs::rename(frame, output, failure);
  if (failure) fs::copy_file(frame, output, fs::copy_options::overwrite_existing, failure);
  if (failure) {
    std::error_code ignored;
    fs::remove(output, ignored);  // never leave half an image behind
    return Fail("cannot write " + output.string() + ": " + failure.message());
  }
  return 0;
}
