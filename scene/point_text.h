// The numbers of a point file, read one by one exactly as `stream >> value` reads them in the
// classic locale, but quickly: the stream's extraction goes through the locale's facets and
// the C library's long-double float scanner for every token, which is a good share of the
// start-up in the browser build. The plain decimal tokens that point files hold are
// converted here; any other token is read by the stream's own extraction, token by token.
// A number longer than kLongestNumber characters fails as a token that is no number does,
// without being kept whole: a file of one endless token takes no more memory than another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PointText {
 public:
  // The longest number read: the exact decimal of any float is under 160 characters, and
  // this leaves room for any zeros written before or after it.
  static constexpr std::size_t kLongestNumber = 4096;

  // Puts up to room bytes of the file into `into`; returns how many, 0 at its end.
  using ReadFile = std::function<std::size_t(char* into, std::size_t room)>;

  explicit PointText(ReadFile read);
  ~PointText();

  // The next number into value; a read that fails keeps value, and so do all later ones.
  void Read(float& value);
  void Read(std::int32_t& value);

 private:
  class StreamWindow;

  template <typename Value, typename Convert>
  void ReadToken(Value& value, Convert convert);
  template <typename Value>
  void ExtractByStream(Value& value, std::size_t length);
  bool SkipWhiteSpace();
  std::size_t TokenLength(std::size_t longest);
  bool TakeMore();

  ReadFile read_;
  std::string taken_;  // taken from the file; the unread part starts at next_
  std::size_t next_ = 0;
  bool fileEnded_ = false;
  bool failed_ = false;  // after which every read fails, as the stream's would
  std::unique_ptr<StreamWindow> window_;  // made at the first token the stream reads
};
