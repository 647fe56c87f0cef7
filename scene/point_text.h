// The numbers of a point file, read one by one exactly as `stream >> value` reads them in the
// classic locale, but quickly: the stream's extraction goes through the locale's facets and
// the C library's long-double float scanner for every token, which is a good share of the
// start-up in the browser build. The plain decimal tokens that point files hold are
// converted here; at the first token that is anything else, the rest of the file is read by
// the stream's own extraction.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

class PointText {
 public:
  explicit PointText(std::istream& file);  // file: opened, in the classic locale
  ~PointText();

  // The next number into value; a read that fails keeps value, and so do all later ones.
  void Read(float& value);
  void Read(std::int32_t& value);

 private:
  class RestOfFile;

  template <typename Value, typename Convert>
  void ReadToken(Value& value, Convert convert);
  bool SkipWhiteSpace();
  std::size_t TokenLength();
  bool TakeMore();
  void HandRestToStream();

  std::istream& file_;
  std::string taken_;  // taken from the file; the unread part starts at next_
  std::size_t next_ = 0;
  bool fileEnded_ = false;  // after which every read fails, as the stream's would
  std::unique_ptr<RestOfFile> rest_;  // once the stream reads on
};
