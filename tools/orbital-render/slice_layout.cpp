// Text scales with the picture's height; the plot takes what the text and the key leave.
#include "tools/orbital-render/slice_layout.h"

#include <algorithm>

SliceLayout LayOutSlice(int width, int height) {
  SliceLayout layout{};
  const int text = std::clamp(height / 26, 9, 64);
  const int margin = std::max(3, text / 2);
  layout.textHeight = text;
  layout.title = {margin, margin / 2, width - margin, margin / 2 + text + margin / 2};
  const int plotTop = layout.title.bottom + margin / 2;
  const int plotLeft = 2 * text;           // room for the up axis' name
  const int keyWidth = 6 * text;           // two bars and their ticks
  const int bottomBand = text + margin;    // the right axis' name and extent
  const int side = std::max(8, std::min(height - plotTop - bottomBand - margin / 2,
                                        width - plotLeft - keyWidth - 2 * margin));
  layout.plot = {plotLeft, plotTop, plotLeft + side, plotTop + side};
  const int barLeft = layout.plot.right + 2 * margin;
  const int barTop = plotTop + 2 * text;   // below the key's heading
  const int barBottom = layout.plot.bottom - text - margin / 2;  // above the bars' names
  layout.positiveBar = {barLeft, barTop, barLeft + text, barBottom};
  layout.negativeBar = {barLeft + text + text / 2, barTop, barLeft + 2 * text + text / 2, barBottom};
  layout.keyLabels = {layout.negativeBar.right + margin / 2, barTop, width, barBottom};
  return layout;
}
