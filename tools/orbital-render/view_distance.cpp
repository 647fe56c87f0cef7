// The fitting scale says how large a cloud should be in the start view; a cloud drawn at
// another scale looks the same from a distance in that ratio.
#include "tools/orbital-render/view_distance.h"

#include <cmath>

#include "fitting_scale.h"
#include "scene/start_view.h"

namespace {

D3DXVECTOR3 StartLineOfSight() { return kStartEye - kStartTarget; }

}  // namespace

double StartEyeDistance() {
  const D3DXVECTOR3 line = StartLineOfSight();
  return std::sqrt(double(line.x) * line.x + double(line.y) * line.y + double(line.z) * line.z);
}

std::optional<double> FittedEyeDistance(const orbital::ComplexSuperposition& state, double scale) {
  const double ratio = scale / orbital::FittingScale(state);
  if (ratio == 1.0) return std::nullopt;
  return StartEyeDistance() * ratio;
}

void PlaceEye(CModelViewerCamera& camera, double distance) {
  const float stretch = static_cast<float>(distance / StartEyeDistance());
  D3DXVECTOR3 eye = StartLineOfSight();
  eye *= stretch;
  camera.SetViewPoint(kStartTarget + eye, kStartTarget);
}
