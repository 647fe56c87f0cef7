// Prints how many frames an animated GIF or WebP holds, so the render benchmark can check
// that what it timed wrote every frame.
#include <gif_lib.h>
#include <webp/demux.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Counts the frames of one file with its format's own library and prints the number. The file
// name's ending picks the reader, and both readers return -1 on failure, so a single check in main
// turns either failure into exit code 1. The GIF reader has to decode the whole file first, while
// the WebP reader asks the demuxer.
long GifFrames(const char* path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path, &error);
  if (gif == nullptr) return -1;
  const long frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
  DGifCloseFile(gif, &error);
  return frames;
}

long WebPFrames(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Only points into bytes, which must therefore outlive the demuxer.
  const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPDemuxer* demuxer = WebPDemux(&data);
  if (demuxer == nullptr) return -1;
  const long frames = WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT);
  WebPDemuxDelete(demuxer);
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: animation_frame_count FILE.gif|FILE.webp\n", stderr);
    return 2;
  }
  const std::string path = argv[1];
  // The match is case-sensitive: "a.gif" goes to the GIF reader, "a.GIF" to the WebP one.
  const bool gif = path.size() > 4 && path.compare(path.size() - 4, 4, ".gif") == 0;
  const long frames = gif ? GifFrames(argv[1]) : WebPFrames(argv[1]);
  if (frames < 0) {
    std::fprintf(stderr, "animation_frame_count: %s is no readable animation\n", argv[1]);
    return 1;
  }
  std::printf("%ld\n", frames);
  return 0;
}
