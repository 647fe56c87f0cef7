// Font lookup in the browser, without fontconfig: the page ships Debian's Liberation Sans
// and Liberation Sans Narrow (metric-compatible with Arial and Arial Narrow) in /fonts of
// its file system; every other family falls back to Liberation Sans, as fontconfig's
// sans-serif does. Italic is synthesised; bold has files of its own.
#include "platform/d3dx10/font/font_face_match.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>

#include "platform/d3dx10/font/font.h"

namespace {

constexpr UINT kSemiBoldWeight = 600;
constexpr const char* kFontFolder = "/fonts/";

struct ShippedFamily {
  std::string_view family;
  std::array<std::string_view, 3> names;  // the names it answers to, lower case
  std::string_view regularFile;
  std::string_view boldFile;
};

constexpr ShippedFamily kSans{"Liberation Sans", {"arial", "liberation sans", "helvetica"},
                              "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
constexpr ShippedFamily kNarrow{"Liberation Sans Narrow",
                                {"arial narrow", "liberation sans narrow", "helvetica narrow"},
                                "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf"};

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

const ShippedFamily& FamilyFor(std::string_view requested) {
  const std::string name = Lowered(requested);
  const auto& names = kNarrow.names;
  return std::find(names.begin(), names.end(), name) != names.end() ? kNarrow : kSans;
}

bool IsFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

void StartFontMatching() {}

HRESULT MatchFontFace(const FontFaceRequest& request, FontFaceMatch* match) {
  const ShippedFamily& family = FamilyFor(request.family);
  const bool bold = request.weight >= kSemiBoldWeight;
  const std::string file =
      std::string(kFontFolder) + std::string(bold ? family.boldFile : family.regularFile);
  if (!IsFile(file)) {
    std::fprintf(stderr, "D3DX10CreateFontW: the page's font %s is missing (for \"%s\")\n",
                 file.c_str(), request.family.c_str());
    return E_FAIL;
  }
  match->file = file;
  match->faceIndex = 0;
  match->family = std::string(family.family);
  match->synthesizeBold = false;
  match->synthesizeItalic = request.italic;
  return S_OK;
}
