// fontconfig lookup: the asked family first, then the generic family that the Windows
// pitch-and-family bits name, so a missing face falls back to a similar one.
#include "platform/d3dx10/font/font_face_match.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>

#include "platform/d3dx10/font/font.h"

namespace {

constexpr UINT kSemiBoldWeight = 600;

// Loads fontconfig's configuration once per process, on a worker thread (reading and
// parsing the configuration files and caches takes milliseconds), and lets it go at exit,
// which frees what its parser allocated (some of it is otherwise reachable from nowhere).
// Where no thread can be started it loads at the first lookup instead.
const std::shared_future<bool>& FontconfigStarted() {
  static const std::shared_future<bool> started =
      std::async(std::launch::async | std::launch::deferred, [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
      }).share();
  return started;
}

bool StartFontconfig() { return FontconfigStarted().get(); }

// The generic family the pitch and family bits name, and the face of fonts-liberation
// (which the project installs) that stands for it. fontconfig's generic aliases prefer
// faces that may not be installed (DejaVu, Noto, Arial); where none is, it would pick any
// face, even a monospaced one for sans-serif.
struct GenericFamily {
  const char* alias;
  const char* installedFace;
};

GenericFamily GenericFamilyOf(UINT pitchAndFamily) {
  constexpr GenericFamily kMonospace{"monospace", "Liberation Mono"};
  if ((pitchAndFamily & 0x03) == FIXED_PITCH) return kMonospace;
  switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
      return {"serif", "Liberation Serif"};
    case FF_MODERN:
      return kMonospace;
    default:
      return {"sans-serif", "Liberation Sans"};
  }
}

FcBool AddFamily(FcPattern* pattern, const char* family) {
  return FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
}

FcPattern* MakePattern(const FontFaceRequest& request) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  const GenericFamily generic = GenericFamilyOf(request.pitchAndFamily);
  const UINT weight = request.weight == 0 ? FW_NORMAL : request.weight;
  const bool added =
      AddFamily(pattern, request.family.c_str()) && AddFamily(pattern, generic.alias) &&
      AddFamily(pattern, generic.installedFace) &&
      FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(static_cast<int>(weight))) &&
      FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) &&
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (!added || !FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
    FcPatternDestroy(pattern);
    return nullptr;
  }
  FcDefaultSubstitute(pattern);
  return pattern;
}

HRESULT ReadMatch(const FontFaceRequest& request, FcPattern* found, FontFaceMatch* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
    std::fprintf(stderr, "D3DX10CreateFontW: fontconfig gave no file for \"%s\"\n",
                 request.family.c_str());
    return E_FAIL;
  }
  match->file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) match->faceIndex = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) {
    match->family = reinterpret_cast<const char*>(family);
  }
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(found, FC_SLANT, 0, &slant);
  match->synthesizeBold = request.weight >= kSemiBoldWeight && weight < FC_WEIGHT_DEMIBOLD;
  match->synthesizeItalic = request.italic && slant == FC_SLANT_ROMAN;
  return S_OK;
}

}  // namespace

void StartFontMatching() { FontconfigStarted(); }

HRESULT MatchFontFace(const FontFaceRequest& request, FontFaceMatch* match) {
  if (!StartFontconfig()) {
    std::fprintf(stderr, "D3DX10CreateFontW: fontconfig could not load its configuration\n");
    return E_FAIL;
  }
  FcPattern* pattern = MakePattern(request);
  if (pattern == nullptr) {
    std::fprintf(stderr, "D3DX10CreateFontW: fontconfig could not make a pattern\n");
    return E_FAIL;
  }
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) {
    std::fprintf(stderr, "D3DX10CreateFontW: no installed font matches \"%s\"\n",
                 request.family.c_str());
    return E_FAIL;
  }
  const HRESULT read = ReadMatch(request, found, match);
  FcPatternDestroy(found);
  return read;
}
