// Formats effect messages as `file:line: message` with the offending source line below.
#include "platform/d3dx10/effect/diagnostics.h"

namespace fx {

// Splits the source into line spans once, then collects messages in one text. Error and Warning
// both go through Add, which builds the header, drops it if the same header was recorded before,
// and finds the line to show with LineText. The spans are offsets into the object's own copy of
// the source.
Diagnostics::Diagnostics(std::string sourceName, std::string_view source)
    : sourceName_(std::move(sourceName)), source_(source) {
  std::size_t begin = 0;
  while (begin < source_.size()) {
    std::size_t end = source_.find('\n', begin);
    if (end == std::string::npos) end = source_.size();
    std::size_t length = end - begin;
    // Leaves out the CR of a CRLF ending: "a\r\nb" gives the spans {0, 1} and {3, 1}.
    if (length > 0 && source_[begin + length - 1] == '\r') --length;
    lines_.push_back({begin, length});
    begin = end + 1;
  }
}

void Diagnostics::Error(int line, std::string_view message) {
  // Counted before Add, so an error dropped as a repeat still counts.
  ++errorCount_;
  Add(line, "", message);
}

void Diagnostics::Warning(int line, std::string_view message) { Add(line, "warning: ", message); }

void Diagnostics::Add(int line, std::string_view kind, std::string_view message) {
  std::string header = sourceName_;
  if (line > 0) header += ':' + std::to_string(line);
  header += ": ";
  header += kind;
  header += message;
  if (!recorded_.insert(header).second) return;
  text_ += header;
  text_ += '\n';
  const std::string_view shown = LineText(line);
  if (!shown.empty()) {
    text_ += "    ";
    text_ += shown;
    text_ += '\n';
  }
}

std::string_view Diagnostics::LineText(int line) const {
  if (line < 1 || static_cast<std::size_t>(line) > lines_.size()) return {};
  const LineSpan span = lines_[static_cast<std::size_t>(line) - 1];
  return std::string_view(source_).substr(span.begin, span.length);
}

}  // namespace fx
