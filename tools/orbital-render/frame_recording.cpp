// The framework's callbacks for recording: the scene's own, with the tool's schedule for
// the running time and a read-back of the back buffer after each draw.
#include "tools/orbital-render/frame_recording.h"

#include <malloc.h>

#include <cstdio>
#include <memory>

#include "platform/framework/back_buffer_capture.h"
#include "platform/framework/framework.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"
#include "progress_bar.h"
#include "scene/hydrogen_scene.h"
#include "tools/orbital-render/view_distance.h"

namespace {

// What the callbacks share, handed to them as their user context.
struct Recording {
  explicit Recording(const RecordingRequest& request) : request(request) {}
  const RecordingRequest& request;
  std::unique_ptr<TDXScene> scene;
  TDXHydrogenScene* cloud = nullptr;  // the scene, when it is the viewer's cloud
  std::unique_ptr<orbital::ProgressBar> progress;
  RgbaPixels pixels;  // each frame read back in turn
  unsigned framesRead = 0;
  FrameShower showFrame;  // when the scene's frames differ
  std::optional<unsigned> shownFrame;  // whose points or mesh the scene's buffers hold
  std::string error;
};

Recording& Of(void* context) { return *static_cast<Recording*>(context); }

// Frames whose points change refill the cloud's vertex buffer; the scene's own copy of the
// vertices stays that of the point file it read, which nothing reads after the upload.
FrameShower CloudPointsShower(const FramePoints& framePoints, const TDXHydrogenScene* cloud) {
  return [&framePoints, cloud](unsigned index) {
    std::unique_ptr<OrbitalVertex[]> vertices;
    const std::string problem = framePoints(index, vertices);
    if (problem.empty())
      DXUTGetD3D10Device()->UpdateSubresource(cloud->vertexBuffer, 0, nullptr, vertices.get(), 0, 0);
    return problem;
  };
}

MadeScene CloudScene(Recording& recording) {
  auto cloud = std::make_unique<TDXHydrogenScene>();
  recording.cloud = cloud.get();
  CModelViewerCamera* camera = &cloud->camera;
  const FramePoints& framePoints = recording.request.framePoints;
  return {std::move(cloud), camera,
          framePoints ? CloudPointsShower(framePoints, recording.cloud) : FrameShower()};
}

// No destroy callback follows a failed create: the scene goes now, while its device's
// context is current.
void DropFailedScene(Recording& recording) {
  // The viewer's message says the file cannot be located; here it was, and was read.
  if (recording.cloud != nullptr && recording.cloud->effect == nullptr)
    recording.error = "Kelvorn.fx was found but did not compile: see the compiler's messages above";
  recording.scene.reset();
  recording.cloud = nullptr;
}

HRESULT CreateScene(ID3D10Device* device, const DXGI_SURFACE_DESC*, void* context) {
  Recording& recording = Of(context);
  recording.cloud = nullptr;
  MadeScene made =
      recording.request.makeScene ? recording.request.makeScene() : CloudScene(recording);
  recording.scene = std::move(made.scene);
  recording.showFrame = std::move(made.showFrame);
  recording.scene->rotationAnimation = recording.request.spin;
  recording.shownFrame.reset();
  const HRESULT result = recording.scene->CreateResources(device);
  if (FAILED(result)) {
    DropFailedScene(recording);
    return result;
  }
  if (recording.request.eyeDistance && made.camera != nullptr)
    PlaceEye(*made.camera, *recording.request.eyeDistance);
  return S_OK;
}

// The frames are read at the requested size, so the back buffer must have it.
HRESULT ResizeScene(ID3D10Device* device, IDXGISwapChain* swapChain,
                    const DXGI_SURFACE_DESC* backBufferDesc, void* context) {
  Recording& recording = Of(context);
  const RecordingRequest& request = recording.request;
  if (backBufferDesc->Width != request.width || backBufferDesc->Height != request.height) {
    recording.error = "the device's back buffer is " + std::to_string(backBufferDesc->Width) + "x" +
                      std::to_string(backBufferDesc->Height) + ", not the size asked for";
  }
  return recording.scene->Resize(device, swapChain, backBufferDesc, nullptr);
}

void DestroyScene(void* context) { Of(context).scene.reset(); }

// The framework's time is not used: frame k is drawn at the schedule's time k.
void UpdateScene(double, float elapsedTime, void* context) {
  Recording& recording = Of(context);
  const RecordingRequest& request = recording.request;
  if (recording.showFrame && recording.error.empty() &&
      recording.framesRead < request.schedule->Frames() &&
      recording.shownFrame != recording.framesRead) {
    recording.error = recording.showFrame(recording.framesRead);
    recording.shownFrame = recording.framesRead;
  }
  if (!recording.error.empty()) {
    SendMessageW(DXUTGetHWND(), WM_CLOSE, 0, 0);  // no use drawing the rest
    return;
  }
  const double time = request.schedule->TimeOf(request.stillRunningTime ? 0 : recording.framesRead);
  recording.scene->Update(time, elapsedTime, nullptr);
}

void RenderAndRead(ID3D10Device* device, double time, float elapsedTime, void* context) {
  Recording& recording = Of(context);
  recording.scene->Render(device, time, elapsedTime, nullptr);
  const RecordingRequest& request = recording.request;
  if (!recording.error.empty() || recording.framesRead == request.schedule->Frames()) return;
  const bool read = ReadBackBufferInto(static_cast<int>(request.width),
                                       static_cast<int>(request.height), recording.pixels);
  ++recording.framesRead;
  recording.error = read ? request.encoder->AddFrame(recording.pixels)
                         : "frame " + std::to_string(recording.framesRead) + " could not be read back";
  if (recording.progress) recording.progress->Update(recording.framesRead);
}

void RegisterCallbacks(Recording& recording) {
  DXUTSetCallbackD3D10DeviceCreated(CreateScene, &recording);
  DXUTSetCallbackD3D10SwapChainResized(ResizeScene, &recording);
  DXUTSetCallbackD3D10DeviceDestroyed(DestroyScene, &recording);
  DXUTSetCallbackFrameMove(UpdateScene, &recording);
  DXUTSetCallbackD3D10FrameRender(RenderAndRead, &recording);
}

// The framework's switches: the window's size, and exactly the schedule's frames. The
// constant frame time only sets the elapsed time the camera sees.
std::u16string Switches(const RecordingRequest& request) {
  const unsigned frames = request.schedule->Frames();
  char switches[256];
  std::snprintf(switches, sizeof switches,
                "-windowed -width:%u -height:%u -constantframetime:%.17g -quitafterframe:%u",
                request.width, request.height, request.schedule->TimeOf(1) - request.schedule->TimeOf(0),
                frames);
  return Utf8ToUtf16(switches);
}

// The driver allocates a frame's working memory and frees it again at every read-back;
// kept in the heap rather than handed back to the system, it is not faulted in afresh
// each frame (on llvmpipe that is a third of the time of a draw).
void KeepFreedMemory() {
  constexpr int kLargestMapped = 32 << 20;  // glibc's upper bound
  constexpr int kKeptTop = 256 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestMapped);
  mallopt(M_TRIM_THRESHOLD, kKeptTop);
}

}  // namespace

std::string RecordFrames(const RecordingRequest& request) {
  KeepFreedMemory();
  Recording recording(request);
  if (request.showProgress)
    recording.progress = std::make_unique<orbital::ProgressBar>(stderr, request.schedule->Frames(),
                                                                "orbital-render");
  RegisterCallbacks(recording);
  DXUTInit(false, true, Switches(request).c_str(), false);
  DXUTCreateWindow(u"orbital-render");
  DXUTCreateDevice(true, static_cast<int>(request.width), static_cast<int>(request.height));
  DXUTMainLoop();
  const int exitCode = DXUTGetExitCode();
  DXUTShutdown();
  if (!recording.error.empty()) return recording.error;
  if (exitCode != 0)
    return "the frame could not be drawn (framework exit code " + std::to_string(exitCode) + ")";
  if (recording.framesRead != request.schedule->Frames())
    return "only " + std::to_string(recording.framesRead) + " of " +
           std::to_string(request.schedule->Frames()) + " frames were drawn";
  if (recording.progress) recording.progress->Finish();
  return {};
}
