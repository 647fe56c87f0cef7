// Messages of one effect creation, each pointing at a line of the user's effect file.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

class Diagnostics {
 public:
  // sourceName is how messages name the file; source is the text as the user wrote it.
  Diagnostics(std::string sourceName, std::string_view source);

  const std::string& SourceName() const { return sourceName_; }

  // Records `file:line: message` followed by the offending line (line 0: no line shown).
  // A message already recorded for the same line is not repeated.
  void Error(int line, std::string_view message);
  void Warning(int line, std::string_view message);

  bool HasErrors() const { return errorCount_ > 0; }
  // Everything recorded, one message after the other.
  const std::string& Text() const { return text_; }

 private:
  void Add(int line, std::string_view kind, std::string_view message);
  std::string_view LineText(int line) const;

  std::string sourceName_;
  struct LineSpan {
    std::size_t begin;
    std::size_t length;
  };
  std::string source_;
  std::vector<LineSpan> lines_;
  std::string text_;
  std::set<std::string> recorded_;
  int errorCount_ = 0;
};

}  // namespace fx
