// MacroBomb: A0 is "1+", each further macro names the one before it twice.
#include "tests/compile_cache/macro_bomb.h"

std::string MacroBomb(std::string_view between) {
  std::string source = "#define A0 1+\n";
  for (int i = 1; i <= 23; ++i)
    source += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
              std::to_string(i - 1) + "\n";
  return source.append(between) + "static const float bomb = A23 1;\n";
}
