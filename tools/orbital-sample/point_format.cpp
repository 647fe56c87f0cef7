// The shortest round-trip form, which never depends on the locale.
#include "point_format.h"

#include <charconv>
#include <initializer_list>

#include "number_text.h"

namespace orbital {

char* FormatPointLine(char* out, float x, float y, float z, int sign) {
  char* const end = out + maxPointLineLength;
  for (const float coordinate : {x, y, z}) {
    out = WriteShortestFloat(out, end, coordinate).ptr;
    *out++ = ' ';
  }
  out = std::to_chars(out, end, sign).ptr;
  *out++ = '\n';
  return out;
}

}  // namespace orbital
