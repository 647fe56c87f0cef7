// Finding the font file for a face name, weight, slant and pitch-and-family through
// fontconfig, with what FreeType must synthesise when the file lacks the weight or slant.
#pragma once

#include <string>

#include "platform/win32/hresult.h"
#include "platform/win32/types.h"

struct FontFaceRequest {
  std::string family;  // UTF-8
  UINT weight;         // FW_* (0: normal)
  bool italic;
  UINT pitchAndFamily;
};

struct FontFaceMatch {
  std::string file;
  int faceIndex = 0;
  std::string family;  // the family fontconfig chose
  bool synthesizeBold = false;
  bool synthesizeItalic = false;
};

// Starts loading fontconfig's configuration in the background, ahead of the first match.
void StartFontMatching();

// E_FAIL (said on stderr) when fontconfig cannot start or matches nothing.
HRESULT MatchFontFace(const FontFaceRequest& request, FontFaceMatch* match);
