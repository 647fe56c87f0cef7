// ViewerTest.
#include "tests/robustness/viewer_fixture.h"

#include <algorithm>

#include "app/shell_globals.h"

// Ends the viewer first, then copies the default path, its NUL included, over whatever the test
// stored.
void ViewerTest::TearDown() {
  StopViewer();
  constexpr char16_t kDefaultPath[] = u"orbital_2s.dat";
  std::copy(std::begin(kDefaultPath), std::end(kDefaultPath), dataFilePath);
}

TDXHydrogenScene* ViewerTest::Scene() { return static_cast<TDXHydrogenScene*>(scene); }
