// A JSON text written piece by piece, for the answers the sampler's module gives the page.
#pragma once

#include <string>
#include <string_view>

namespace sampler {

class JsonText {
 public:
  // Keys and values of the object or array opened last; commas come by themselves.
  JsonText& Key(std::string_view key);
  JsonText& String(std::string_view value);
  JsonText& Number(double value);  // finite
  JsonText& Integer(long long value);
  JsonText& Boolean(bool value);
  JsonText& OpenObject();
  JsonText& CloseObject();
  JsonText& OpenArray();
  JsonText& CloseArray();

  const std::string& Text() const { return text; }

 private:
  void BeforeValue();
  JsonText& Open(char bracket);
  JsonText& Close(char bracket);

  std::string text;
  bool afterValue = false;  // a value was written where the next one needs a comma
};

}  // namespace sampler
