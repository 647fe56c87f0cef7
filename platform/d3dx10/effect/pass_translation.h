// How each stage of a pass is translated, from the pass's shape and the device's GL alone, so
// that the page's build makes the very requests the page's effects make.
#pragma once

#include "platform/d3dx10/effect/translated_shader.h"

namespace fx {

struct PassTranslation {
  TranslateOptions vertex;
  TranslateOptions geometry;
  TranslateOptions pixel;
};

// Clip-space depth is mapped by the last stage before the rasterizer; a pixel shader after a
// geometry shader reads its outputs.
inline PassTranslation PassTranslationOf(bool hasGeometry, bool fixUpClipDepth,
                                         GlslDialect dialect) {
  return {{fixUpClipDepth && !hasGeometry, false, dialect},
          {fixUpClipDepth, false, dialect},
          {false, hasGeometry, dialect}};
}

}  // namespace fx
