// Point files written by orbital-sample come back through LoadPoints exactly: every float
// bit and every sign.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "orbital_names.h"
#include "orbital_sampler.h"
#include "point_writer.h"
#include "scene/orbital_points.h"
#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/temporary_directory.h"

namespace {

// The colour expected for each sign, compared exactly with the loaded vertex, so these literals
// must be the very floats the loader stores. A sign of 0 expects zero in all four components,
// alpha included.
D3DXVECTOR4 SignColour(int sign) {
  if (sign > 0) return {0.8f, 0.0f, 0.8f, 1.0f};
  if (sign < 0) return {0.0f, 0.8f, 0.8f, 1.0f};
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

TEST(SamplerRoundTrip, LoaderReadsTheSamplersFilesBackExactly) {
  constexpr double kScale = 0.22;
  for (const char* name : {"2s", "3d_z2", "4f_z3"}) {
    SCOPED_TRACE(name);
    const auto state = orbital::ParseOrbitalName(name);
    ASSERT_TRUE(state);
    const orbital::OrbitalSampler sampler(*state);
    orbital::RandomSource random(7);
    std::vector<orbital::OrbitalPoint> points(kOrbitalPointCount);
    for (auto& point : points) point = sampler.Sample(random);

    // Made inside the loop, so each orbital name gets its own folder, which lasts until the loaded
    // vertices have been checked.
    const TemporaryDirectory folder;
    const auto path = folder.path() / "cloud.dat";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    orbital::PointWriter writer(file, kScale, orbital::AxisOrder::zUp);
    for (const auto& point : points) ASSERT_TRUE(writer.Add(point));
    // The writer outlives the fclose below, so its points have to reach the file while that is
    // still open.
    ASSERT_TRUE(writer.Flush());
    std::fclose(file);

    SetDataFilePath(path.string());
    OrbitalVertex* loaded = nullptr;
    LoadPoints(loaded);
    // LoadPoints hands its array back through the reference; the unique_ptr takes it over and
    // frees it with delete[].
    const std::unique_ptr<OrbitalVertex[]> vertices(loaded);
    // The product is taken in double and rounded to float once, as the comparison is exact. The
    // first mismatch ends the loop, so a broken format reports one point rather than thousands.
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Physics z stands up: it is the viewer's y.
      const D3DXVECTOR4 position(static_cast<float>(points[i].x * kScale),
                                 static_cast<float>(points[i].z * kScale),
                                 static_cast<float>(points[i].y * kScale), 1.0f);
      if (vertices[i].position == position && vertices[i].color == SignColour(points[i].sign))
        continue;
      ADD_FAILURE() << "point " << i << " differs after the round trip";
      break;
    }
  }
}

}  // namespace
