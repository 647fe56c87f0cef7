// Strings escaped as JSON requires (quotes, backslashes and control characters); numbers in
// the shortest form that reads back as the same double.
#include "json_text.h"

#include <cstdio>

#include "number_text.h"

namespace sampler {

// Runs before a value is appended and places the comma between siblings. In [1,2] the flag is
// false after the bracket and true after 1, so only 2 gets a comma.
void JsonText::BeforeValue() {
  if (afterValue) text += ',';
  afterValue = true;
}

JsonText& JsonText::Key(std::string_view key) {
  // A key takes its comma and escaping from String; clearing the flag afterwards keeps a comma
  // from landing between the colon and the value.
  String(key);
  text += ':';
  afterValue = false;
  return *this;
}

JsonText& JsonText::String(std::string_view value) {
  BeforeValue();
  text += '"';
  for (const char c : value) {
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      text += escaped;
    } else {
      text += c;
    }
  }
  text += '"';
  return *this;
}

JsonText& JsonText::Number(double value) {
  BeforeValue();
  text += orbital::ShortestDoubleText(value);
  return *this;
}

JsonText& JsonText::Integer(long long value) {
  BeforeValue();
  text += std::to_string(value);
  return *this;
}

JsonText& JsonText::Boolean(bool value) {
  BeforeValue();
  text += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::Open(char bracket) {
  BeforeValue();
  text += bracket;
  afterValue = false;
  return *this;
}

JsonText& JsonText::Close(char bracket) {
  text += bracket;
  // The closed container is itself a value, so a sibling after it needs a comma, even when it was
  // empty.
  afterValue = true;
  return *this;
}

JsonText& JsonText::OpenObject() { return Open('{'); }
JsonText& JsonText::CloseObject() { return Close('}'); }
JsonText& JsonText::OpenArray() { return Open('['); }
JsonText& JsonText::CloseArray() { return Close(']'); }

}  // namespace sampler
