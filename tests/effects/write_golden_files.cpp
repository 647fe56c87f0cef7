// orbital-write-golden FOLDER: writes every golden file of the translation test anew from
// the translations of today, for a change that is meant (`cmake --build build --target
// update_golden_files`); review the difference before committing it. Never a test.
#include <cstdio>
#include <fstream>

#include "tests/effects/golden_cases.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orbital-write-golden TESTS_EFFECTS_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const GoldenCase& goldenCase : GoldenCases()) {
    const std::string path = folder + "/" + goldenCase.goldenPath;
    std::ofstream(path, std::ios::binary) << TranslationOf(goldenCase, folder);
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
