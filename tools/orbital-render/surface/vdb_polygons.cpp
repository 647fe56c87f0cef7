// The surface mesher module: the grid handed to OpenVDB in its sparse form, the level's
// polygons taken back. OpenVDB reports failures as exceptions; they end here.
#include <openvdb/openvdb.h>
#include <openvdb/tools/Dense.h>
#include <openvdb/tools/VolumeToMesh.h>

#include <exception>

#include "tools/orbital-render/surface/level_polygons.h"

namespace {

// Merges cells where the surface is nearly flat: a third of the triangles, the shape the
// same (the vertices are put on the exact level afterwards in any case).
constexpr double kAdaptivity = 0.01;

openvdb::FloatGrid::Ptr VdbGridOf(const GridLevelRequest& request) {
  const auto& counts = request.counts;
  const openvdb::CoordBBox bounds(openvdb::Coord(0), openvdb::Coord(counts[0] - 1, counts[1] - 1, counts[2] - 1));
  std::vector<float> values(request.values, request.values + std::size_t(counts[0]) * counts[1] * counts[2]);
  if (request.sign < 0)
    for (float& value : values) value = -value;
  const openvdb::tools::Dense<float, openvdb::tools::LayoutZYX> dense(bounds, values.data());
  openvdb::FloatGrid::Ptr grid = openvdb::FloatGrid::create(0.0f);
  openvdb::tools::copyFromDense(dense, *grid, 0.0f);
  openvdb::math::Transform::Ptr transform = openvdb::math::Transform::createLinearTransform(request.spacing);
  transform->postTranslate(openvdb::Vec3d(request.origin[0], request.origin[1], request.origin[2]));
  grid->setTransform(transform);
  return grid;
}

}  // namespace

extern "C" void OrbitalExtractLevelPolygons(const GridLevelRequest* request, LevelPolygons* polygons) {
  std::vector<openvdb::Vec3s> points;
  std::vector<openvdb::Vec3I> triangles;
  std::vector<openvdb::Vec4I> quads;
  try {
    openvdb::initialize();
    openvdb::tools::volumeToMesh(*VdbGridOf(*request), points, triangles, quads, request->level, kAdaptivity, true);
  } catch (const std::exception& failure) {
    polygons->error = std::string("the surface could not be extracted: ") + failure.what();
    return;
  }
  for (const openvdb::Vec3s& p : points) polygons->points.push_back({p[0], p[1], p[2]});
  for (const openvdb::Vec3I& t : triangles) polygons->triangles.push_back({t[0], t[1], t[2]});
  for (const openvdb::Vec4I& q : quads) polygons->quads.push_back({q[0], q[1], q[2], q[3]});
}
