// The arcball: mapping points onto the ball, the rectangle test, and how drags turn it.
#include "camera/arc_ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "tests/camera/camera_probes.h"
#include "tests/camera/math_expect.h"
#include "tests/support/recording_platform.h"

namespace {

using camera_test::Degrees;
using camera_test::MatrixNear;
using camera_test::QuaternionNear;
using camera_test::VectorNear;

// Checks the ball's geometry with numbers worked out by hand. PointOnBall turns a client point
// into a unit vector, with x growing to the left and y downwards; BeginDrag holds the press point
// and Drag turns the ball from there. Most drags go 144 pixels from the centre, half of the
// 288-pixel half-axis, so one coordinate is 0.5 and this constant, the root of 1 - 0.25, is the z
// that completes the unit vector.
const float kRootThreeQuarters = std::sqrt(0.75f);

// The rotation about x by an angle, row-vector convention, written out by hand.
D3DXMATRIX RotationX(float angle) {
  // With row vectors, the y axis becomes the second row, (0, c, s), so a positive angle turns y
  // towards z.
  const float c = std::cos(angle), s = std::sin(angle);
  return D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}

D3DXMATRIX RotationY(float angle) {
  D3DXMATRIX rotation;
  D3DXMatrixRotationY(&rotation, angle);
  return rotation;
}

// FreshPlatform is the first base and so is constructed before ball, whose constructor reads the
// window size from the platform.
class ArcBallTest : public FreshPlatform, public ::testing::Test {
 protected:
  ArcBallTest() { ball.SetWindowSize(640, 480, 0.9f); }

  // One finished drag: the orientation stays and the next drag builds on it.
  void DragFromTo(int fromX, int fromY, int toX, int toY) {
    ball.BeginDrag(fromX, fromY);
    ball.Drag(toX, toY);
    ball.EndDrag();
  }

  CArcBall ball;
};

struct PointCase {
  const char* name;
  INT left, top, width, height;
  float x, y;
  D3DXVECTOR3 expected;
};

class PointOnBallTest : public FreshPlatform, public ::testing::TestWithParam<PointCase> {};

// For x = 464, (464 - 320) / 288 = 0.5, negated to -0.5. The outline box's corner (608, 456) gives
// (-1, 1), outside the unit circle, so it is scaled back to length 1 with z = 0. For 641 by 481
// the centre is (320, 240), the halves being cut to whole pixels.
TEST_P(PointOnBallTest, LiftsTheClientPointOntoTheBall) {
  const PointCase& c = GetParam();
  CArcBall ball;
  ball.SetWindowOrigin(c.left, c.top);
  ball.SetWindowSize(c.width, c.height, 0.9f);
  const D3DXVECTOR3 point = ball.PointOnBall(c.x, c.y);
  EXPECT_TRUE(VectorNear(point, c.expected, 1e-6f));
  EXPECT_NEAR(D3DXVec3Length(&point), 1.0f, 1e-6f);
}

// 640 by 480 at radius 0.9: the outline's half-axes are 288 and 216 pixels.
INSTANTIATE_TEST_SUITE_P(
    Points, PointOnBallTest,
    ::testing::Values(
        PointCase{"Centre", 0, 0, 640, 480, 320, 240, {0, 0, 1}},
        PointCase{
            "RightOfCentreIsNegativeX", 0, 0, 640, 480, 464, 240, {-0.5f, 0, kRootThreeQuarters}},
        PointCase{
            "LeftOfCentreIsPositiveX", 0, 0, 640, 480, 176, 240, {0.5f, 0, kRootThreeQuarters}},
        PointCase{
            "BelowCentreIsPositiveY", 0, 0, 640, 480, 320, 348, {0, 0.5f, kRootThreeQuarters}},
        PointCase{"FarRightLandsOnTheRim", 0, 0, 640, 480, 2000, 240, {-1, 0, 0}},
        PointCase{"CornerOfTheOutlineBoxLandsOnTheRim",
                  0,
                  0,
                  640,
                  480,
                  608,
                  456,
                  {-std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        PointCase{"OriginMovesTheCentre", 100, 50, 640, 480, 420, 290, {0, 0, 1}},
        PointCase{"OddSizeHalvesTruncate", 0, 0, 641, 481, 320, 240, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
  const char* name;
  INT x, y;
  bool starts;
};

class RectangleEdgeTest : public FreshPlatform, public ::testing::TestWithParam<EdgeCase> {};

// The width is counted from the origin: 10 + 100 = 110 is the first x outside, and 109 is the last
// inside. Likewise 20 + 50 = 70 is the first y outside.
TEST_P(RectangleEdgeTest, LeftAndTopEdgesAreInsideRightAndBottomOutside) {
  CArcBall ball;
  ball.SetWindowOrigin(10, 20);
  ball.SetWindowSize(100, 50, 0.9f);
  ball.BeginDrag(GetParam().x, GetParam().y);
  EXPECT_EQ(ball.IsDragging(), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Edges, RectangleEdgeTest,
                         ::testing::Values(EdgeCase{"TopLeftCorner", 10, 20, true},
                                           EdgeCase{"LastPixel", 109, 69, true},
                                           EdgeCase{"RightEdge", 110, 40, false},
                                           EdgeCase{"BottomEdge", 50, 70, false},
                                           EdgeCase{"LeftOfLeftEdge", 9, 40, false},
                                           EdgeCase{"AboveTopEdge", 50, 19, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the right and bottom edges excluded, a side of zero leaves no point inside, not even the
// corner itself.
TEST_F(ArcBallTest, NoDragStartsInARectangleOfZeroWidthOrHeight) {
  ball.SetWindowSize(0, 480, 0.9f);
  ball.BeginDrag(0, 10);
  EXPECT_FALSE(ball.IsDragging());
  ball.SetWindowSize(640, 0, 0.9f);
  ball.BeginDrag(10, 0);
  EXPECT_FALSE(ball.IsDragging());
}

// No SetWindowSize is called here, so the size and the radius of 0.9 both come from the
// constructor. The half-axis is 800 / 2 x 0.9 = 360 pixels, and 180 / 360 gives the 0.5.
TEST(ArcBallConstruction, TakesTheForegroundWindowsClientSize) {
  recording::ResetPlatform();
  recording::Platform().clientWidth = 800;
  recording::Platform().clientHeight = 600;
  CArcBall ball;
  EXPECT_TRUE(VectorNear(ball.PointOnBall(400, 300), {0, 0, 1}, 1e-6f));
  // Radius 0.9 at 800 pixels: 180 pixels right of centre is x = -0.5.
  EXPECT_TRUE(VectorNear(ball.PointOnBall(580, 300), {-0.5f, 0, kRootThreeQuarters}, 1e-6f));
  ball.BeginDrag(800, 300);
  EXPECT_FALSE(ball.IsDragging());
  ball.BeginDrag(799, 599);
  EXPECT_TRUE(ball.IsDragging());
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(0)));
}

// Without a window there is no size to take, so even (0, 0) lies outside until SetWindowSize gives
// the ball an area.
TEST(ArcBallConstruction, WithoutAForegroundWindowNoDragCanStartUntilSized) {
  recording::ResetPlatform();
  recording::Platform().foregroundWindow = nullptr;
  CArcBall ball;
  ball.BeginDrag(0, 0);
  EXPECT_FALSE(ball.IsDragging());
  ball.SetWindowSize(640, 480, 0.9f);
  ball.BeginDrag(0, 0);
  EXPECT_TRUE(ball.IsDragging());
}

// Press and current point are 30 degrees apart on the ball. Their cross product (0, -0.5, 0) and
// dot product 0.866 form the quaternion directly, and since a quaternion holds half the angle, the
// ball turns by 60 degrees, twice the arc.
TEST_F(ArcBallTest, DragOf144PixelsRightTurnsSixtyDegreesAboutVerticalAxis) {
  ball.BeginDrag(320, 240);
  ball.Drag(464, 240);
  EXPECT_TRUE(QuaternionNear(ball.Orientation(), {0, -0.5f, 0, kRootThreeQuarters}));
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-60))));
}

// A drag is measured from the press point, not from the last move, so the way there does not
// matter and coming back undoes the turn. The first drag makes the starting orientation something
// other than identity.
TEST_F(ArcBallTest, DragBackToThePressPointRestoresThePressOrientation) {
  DragFromTo(320, 240, 400, 300);
  const D3DXQUATERNION afterFirst = ball.Orientation();
  ball.BeginDrag(100, 100);
  ball.Drag(350, 200);
  ball.Drag(100, 100);
  EXPECT_TRUE(QuaternionNear(ball.Orientation(), afterFirst, 1e-6f));
}

// For opposite points the cross product is zero and the dot product -1, so the turn is (0, 0, 0,
// -1). It negates all four parts of the orientation, and a quaternion and its negative give the
// same matrix.
TEST_F(ArcBallTest, RimToOppositeRimIsAFullTurnThatLooksLikeThePress) {
  DragFromTo(320, 240, 400, 300);
  const D3DXQUATERNION atPress = ball.Orientation();
  const D3DXMATRIX turnAtPress = ball.TurnMatrix();
  ball.BeginDrag(0, 240);  // (1, 0, 0) on the rim
  ball.Drag(640, 240);     // (-1, 0, 0): outside the rectangle, still dragged
  const D3DXQUATERNION negated(-atPress.x, -atPress.y, -atPress.z, -atPress.w);
  EXPECT_TRUE(QuaternionNear(ball.Orientation(), negated, 1e-6f));
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), turnAtPress, 1e-6f));
}

TEST_F(ArcBallTest, TwoDragsComposeInTheOrderTheyWereMade) {
  DragFromTo(320, 240, 464, 240);  // -60 degrees about y
  DragFromTo(320, 240, 320, 348);  // then -60 degrees about x
  // With row vectors the left factor acts first, so the earlier drag stands on the left; the two
  // turns do not commute, so a swapped order would fail.
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-60)) * RotationX(Degrees(-60))));
}

TEST_F(ArcBallTest, TwoDragsAboutOneAxisAddUp) {
  DragFromTo(320, 240, 464, 240);
  DragFromTo(320, 240, 464, 240);
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-120))));
}

TEST_F(ArcBallTest, LeavingTheBallKeepsTurningAlongTheRim) {
  ball.BeginDrag(320, 240);
  ball.Drag(320 + 288, 240);  // a quarter circle on the ball: a half turn
  const D3DXQUATERNION onRim = ball.Orientation();
  // The point is scaled back to the same (-1, 0, 0), so distance beyond the rim adds no further
  // turn.
  ball.Drag(5000, 240);  // far outside: the same rim point
  EXPECT_TRUE(QuaternionNear(ball.Orientation(), onRim, 1e-6f));
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-180))));
}

TEST_F(ArcBallTest, EndDragKeepsTheOrientationAndStopsTurning) {
  DragFromTo(320, 240, 464, 240);
  EXPECT_FALSE(ball.IsDragging());
  // After EndDrag a move is ignored, so the ball still shows the 60 degrees of the finished drag.
  ball.Drag(100, 100);
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-60))));
}

// The window can shrink to nothing in the middle of a drag: the ball keeps a unit
// orientation, and turns as before once it has a size again.
TEST_F(ArcBallTest, ADragWhileTheBallHasNoSizeKeepsAUnitOrientation) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{640, 0}, std::pair{0, 480}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    // The previous round leaves its drag open and the ball turned; the reset ends that drag and
    // returns to identity, so each round can expect the same final quaternion.
    ball.ResetBall();
    ball.SetWindowSize(640, 480, 0.9f);
    // The press must come while the ball has a size, since an empty rectangle would refuse it.
    ball.BeginDrag(320, 240);
    ball.SetWindowSize(width, height, 0.9f);
    ball.Drag(400, 300);
    const D3DXQUATERNION q = ball.Orientation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    ball.SetWindowSize(640, 480, 0.9f);
    // The drag and its press point survive the loss of size, so this move gives exactly the turn
    // of an undisturbed 144-pixel drag.
    ball.Drag(464, 240);
    EXPECT_TRUE(QuaternionNear(ball.Orientation(), {0, -0.5f, 0, kRootThreeQuarters}));
  }
}

// With the corner at (10, 20) the centre is (330, 260), so x = 474 is 144 pixels to its right. At
// radius 1 that is 144 / 320 = 0.45, and at 0.9 it is 0.5 again. The reset therefore drops the
// radius given earlier, and a caller that wants it back must call SetWindowSize again.
TEST_F(ArcBallTest, ResetBallGivesIdentityIdleAndRadiusOne) {
  ball.SetWindowOrigin(10, 20);
  ball.BeginDrag(330, 260);
  ball.Drag(474, 260);
  ball.ResetBall();
  EXPECT_FALSE(ball.IsDragging());
  // Zero tolerance: the reset must store the exact identity, not a rounded product of turns.
  EXPECT_TRUE(QuaternionNear(ball.Orientation(), {0, 0, 0, 1}, 0.0f));
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(0), 0.0f));
  // Radius 1.0 over a half-width of 320, corner unchanged.
  EXPECT_TRUE(
      VectorNear(ball.PointOnBall(474, 260), {-0.45f, 0, std::sqrt(1 - 0.45f * 0.45f)}, 1e-6f));
  ball.SetWindowSize(640, 480, 0.9f);
  EXPECT_TRUE(VectorNear(ball.PointOnBall(474, 260), {-0.5f, 0, kRootThreeQuarters}, 1e-6f));
}

// The second press comes without EndDrag, and it takes the ball as already turned by -60 degrees
// for its start; the second drag then brings it to -120. Measured from the first press, the result
// would stay at -60.
TEST_F(ArcBallTest, PressWhileDraggingRestartsFromTheCurrentOrientation) {
  ball.BeginDrag(320, 240);
  ball.Drag(464, 240);
  ball.BeginDrag(320, 240);
  ball.Drag(464, 240);
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(-120))));
}

TEST_F(ArcBallTest, SetOrientationReplacesTheOrientation) {
  // Half of 90 degrees is 45, whose sine and cosine are both the root of 0.5.
  const D3DXQUATERNION quarterTurn(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
  ball.SetOrientation(quarterTurn);
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(90))));
  DragFromTo(320, 240, 464, 240);
  // The next drag starts from the orientation just set: 90 - 60 = 30 degrees.
  EXPECT_TRUE(MatrixNear(ball.TurnMatrix(), RotationY(Degrees(30))));
}

}  // namespace
