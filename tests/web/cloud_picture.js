// Reading a screenshot of the canvas as a user reads the cloud (the rules of the window
// tests): lit pixels, the two sign colours, and where the viewer's camera puts a point.
'use strict';

const kHudSize = 170;

const isLit = (p) => p[0] > 40 || p[1] > 40 || p[2] > 40;
const isPositive = (p) => isLit(p) && p[0] > p[1] + 40;
const isNegative = (p) => isLit(p) && p[1] > p[0] + 40;

function forEachScenePixel(shot, visit) {
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      if (x >= shot.width - kHudSize && y < kHudSize) continue;
      visit(x, y, shot.at(x, y));
    }
  }
}

function countPixels(shot, kind) {
  let count = 0;
  forEachScenePixel(shot, (x, y, pixel) => { count += kind(pixel) ? 1 : 0; });
  return count;
}

// The lit pixels outside the HUD as a string of 0 and 1, for comparing pictures.
function litMask(shot) {
  const bits = [];
  forEachScenePixel(shot, (x, y, pixel) => bits.push(isLit(pixel) ? 1 : 0));
  return bits.join('');
}

function medianLitRadius(shot) {
  const radii = [];
  forEachScenePixel(shot, (x, y, pixel) => {
    if (isLit(pixel)) radii.push(Math.hypot(x - shot.width / 2, y - shot.height / 2));
  });
  radii.sort((a, b) => a - b);
  return radii.length === 0 ? 0 : radii[Math.floor(radii.length / 2)];
}

function kindNear(shot, x, y, kind) {
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const px = Math.round(x + dx), py = Math.round(y + dy);
      if (px >= 0 && py >= 0 && px < shot.width && py < shot.height && kind(shot.at(px, py))) return true;
    }
  }
  return false;
}

// Left-handed look-at and perspective with row vectors, as D3DX makes them.
const sub = (a, b) => a.map((v, i) => v - b[i]);
const dot = (a, b) => a.reduce((s, v, i) => s + v * b[i], 0);
const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
const normal = (a) => a.map((v) => v / Math.hypot(...a));

function lookAt(eye, up) {
  const z = normal(sub([0, 0, 0], eye));
  const x = normal(cross(up, z));
  const y = cross(z, x);
  return {x, y, z, eye};
}

// Where the point lands on a width x height canvas for the view (45 degree field of view).
function project(point, view, width = 640, height = 480) {
  const relative = sub(point, view.eye);
  const vx = dot(relative, view.x), vy = dot(relative, view.y), vz = dot(relative, view.z);
  const yScale = 1 / Math.tan(Math.PI / 8);
  const xScale = yScale / (width / height);
  return {x: (vx * xScale / vz + 1) * 0.5 * width, y: (1 - vy * yScale / vz) * 0.5 * height};
}

// The share of the points ({position}) drawn where the view puts them: the pixel each falls
// in is lit (points in the HUD's corner or off the picture are not counted). About 0.95 for
// the cloud shown; well under half for another sample of the same state.
function shareOfPointsDrawn(shot, points, view) {
  let drawn = 0, counted = 0;
  for (const {position} of points) {
    const at = project(position, view, shot.width, shot.height);
    const x = Math.floor(at.x), y = Math.floor(at.y);
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
    if (x >= shot.width - kHudSize && y < kHudSize) continue;
    ++counted;
    drawn += isLit(shot.at(x, y)) ? 1 : 0;
  }
  return counted === 0 ? 0 : drawn / counted;
}

// The points of tests/e2e/fixtures/four_points.dat and their signs.
const kFourPoints = [
  {position: [1.5, 0, 0], positive: true}, {position: [0, 1.5, 0], positive: false},
  {position: [0, 0, 1.5], positive: true}, {position: [-1, 0.5, -0.8], positive: false},
];

// The fixture's points that the picture does not show where the view puts them.
function missingFixturePoints(shot, view) {
  return kFourPoints.filter(({position, positive}) => {
    const at = project(position, view, shot.width, shot.height);
    return !kindNear(shot, at.x, at.y, positive ? isPositive : isNegative);
  });
}

module.exports = {
  isLit, isPositive, isNegative, countPixels, litMask, medianLitRadius, lookAt,
  missingFixturePoints, shareOfPointsDrawn, normal,
};
