// A one-line progress bar, redrawn in place with a carriage return.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace orbital {

// Counts at or above this get a bar when standard error is a terminal.
inline constexpr std::uint64_t progressBarMinimumCount = 200000;

class ProgressBar {
 public:
  // label: the program's name, which starts the line.
  ProgressBar(std::FILE* terminal, std::uint64_t total, std::string label = "orbital-sample");
  // Ends the bar's line if Finish was not reached, so that an error message that follows
  // starts on a line of its own.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws the bar when `done` moves it to a new whole percentage.
  void Update(std::uint64_t done);
  // Draws the full bar and ends its line.
  void Finish();

 private:
  void Draw(int percent);

  std::FILE* terminal;
  std::uint64_t total;
  std::string label;
  int shownPercent = -1;
  bool finished = false;
};

}  // namespace orbital
