// "orbital-sample [#########...........]  45%" on standard error.
#include "progress_bar.h"

#include <string>
#include <utility>

namespace orbital {
namespace {

constexpr int barWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::FILE* terminal, std::uint64_t total, std::string label)
    : terminal(terminal), total(total), label(std::move(label)) {}

ProgressBar::~ProgressBar() {
  // shownPercent stays -1 until the first Draw, so a bar never shown adds no newline.
  if (shownPercent >= 0 && !finished) std::fputc('\n', terminal);
}

void ProgressBar::Update(std::uint64_t done) {
  // Floating point keeps a huge `done` times 100 from wrapping; a zero total counts as complete.
  const int percent = total == 0 ? 100 : static_cast<int>(done * 100.0 / total);
  if (percent != shownPercent) Draw(percent);
}

void ProgressBar::Finish() {
  Draw(100);
  std::fputc('\n', terminal);
  std::fflush(terminal);
  finished = true;
}

void ProgressBar::Draw(int percent) {
  // Rounds down: 45 fills 18 of 40 cells. Outside 0 to 100, one of the two lengths would go
  // negative.
  const int filled = percent * barWidth / 100;
  const std::string bar = std::string(filled, '#') + std::string(barWidth - filled, '.');
  std::fprintf(terminal, "\r%s [%s] %3d%%", label.c_str(), bar.c_str(), percent);
  // Without a newline, a buffered stream could hold the bar back.
  std::fflush(terminal);
  shownPercent = percent;
}

}  // namespace orbital
