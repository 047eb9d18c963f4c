// The drawing sub-surface's buffers on Wayland, without a compositor: a model of one stands in for
// it, holding buffers as a compositor does and showing, after each frame, only the damage copied
// from the buffer attached. After every frame the picture shown must equal what the drawings made,
// transparent exactly over the controls and opaque elsewhere, whichever buffers the compositor
// holds back; a buffer it holds is never written, and when it holds every one the frame waits.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "backends/qt/surfaces/SubsurfaceBuffers.h"

using qtbackend::SubsurfaceBuffers;

namespace {

constexpr QRgb kBackground = 0xFFC0C0C0;

// How long the compositor holds an attached buffer: not at all (it copies at once), until the
// next one is attached (a renderer that reads the client's memory), for two more frames, or for
// six, longer than the program's four buffers last.
enum class Holding { None, UntilNext, TwoFrames, SixFrames };

// The most buffers the program makes, as the Wayland surface does.
constexpr std::size_t kMostBuffers = 4;

class ModelCompositor {
 public:
  explicit ModelCompositor(Holding holding) : holding_(holding) {}

  SubsurfaceBuffers::Acquire Acquirer() {
    return [this] {
      ++acquisitions;
      for (int i = 0; i < static_cast<int>(held.size()); ++i)
        if (held[static_cast<std::size_t>(i)] == 0 && i == subsurface->Latest()) return i;
      for (int i = 0; i < static_cast<int>(held.size()); ++i)
        if (held[static_cast<std::size_t>(i)] == 0) return i;
      if (memory.size() >= kMostBuffers) return SubsurfaceBuffers::kNoBuffer;
      memory.emplace_back(
          static_cast<std::size_t>(subsurface->Area().width() * subsurface->Area().height()));
      held.push_back(0);
      attached.emplace_back();
      return subsurface->AddBuffer(memory.back().data());
    };
  }
  // Whether every buffer the compositor holds still has the pixels it had when it was attached.
  std::string HeldBuffersUntouched() const {
    for (std::size_t i = 0; i < held.size(); ++i)
      if (held[i] > 0 && memory[i] != attached[i])
        return "buffer " + std::to_string(i) + " was written while the compositor held it";
    return "";
  }
  // The compositor lets every buffer go.
  void ReleaseAll() { held.assign(held.size(), 0); }
  void Reshape(const QRect& area, int buffers, bool keep, std::vector<QRect>* exposed) {
    // The old buffers stay until the sub-surface has copied what it keeps.
    std::vector<std::vector<std::uint32_t>> next(
        static_cast<std::size_t>(buffers),
        std::vector<std::uint32_t>(static_cast<std::size_t>(area.width()) *
                                   static_cast<std::size_t>(area.height())));
    std::vector<std::uint32_t*> blocks(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) blocks[i] = next[i].data();
    *exposed = subsurface->Reshape(area, blocks, kBackground, keep);
    memory = std::move(next);
    held.assign(static_cast<std::size_t>(buffers), 0);
    attached.assign(static_cast<std::size_t>(buffers), {});
    shown = QImage(area.size(), QImage::Format_ARGB32);
    shown.fill(0x12345678);  // nothing valid is shown before the first frame
  }
  // The frame ends and is attached: the shown picture takes the damage from its buffer. A frame
  // held back is not attached; the compositor's frames go on meanwhile.
  std::vector<QRect> Commit() {
    std::vector<QRect> damage = subsurface->Finish();
    const int index = subsurface->Latest();
    if (index < 0) return damage;
    for (auto& frames : held)
      if (frames > 0) --frames;
    if (subsurface->HeldBack()) {
      EXPECT_TRUE(damage.empty());
      ++heldBackFrames;
      return damage;
    }
    const auto& pixels = memory[static_cast<std::size_t>(index)];
    const int width = subsurface->Area().width();
    for (const QRect& rect : damage)
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
          shown.setPixel(x, y, pixels[static_cast<std::size_t>(y) * width + x]);
    const int frames[] = {0, 1, 2, 6};
    held[static_cast<std::size_t>(index)] = frames[static_cast<int>(holding_)];
    attached[static_cast<std::size_t>(index)] = pixels;
    return damage;
  }

  SubsurfaceBuffers* subsurface = nullptr;
  std::vector<std::vector<std::uint32_t>> memory;
  std::vector<int> held;  // frames left until the compositor releases each buffer
  std::vector<std::vector<std::uint32_t>> attached;  // each buffer's pixels when last attached
  QImage shown;
  int acquisitions = 0;
  int heldBackFrames = 0;

 private:
  Holding holding_;
};

// What the drawings must leave: opaque colours, transparent over the controls.
struct Expected {
  QImage image;
  QRect area;
  void Fill(QRgb colour, const QRect& rect, const QRegion& holes) {
    for (const QRect& part : (QRegion(rect & area) - holes))
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          image.setPixel(x - area.left(), y - area.top(), colour | 0xFF000000u);
  }
  void Clear(const QRegion& holes) {
    for (const QRect& part : holes& area)
      for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
          image.setPixel(x - area.left(), y - area.top(), 0);
  }
};

// A picture of the sub-surface as a picture of the window shows it: the window colour where it is
// transparent.
QImage AsRead(const QImage& drawn) {
  QImage read(drawn.size(), QImage::Format_RGB32);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      read.setPixel(x, y, qAlpha(drawn.pixel(x, y)) == 0 ? kBackground : drawn.pixel(x, y));
  return read;
}

// The first pixel where two pictures differ, for the failure message.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (shown.pixel(x, y) != expected.pixel(x, y))
        return "at " + std::to_string(x) + "," + std::to_string(y) + ": shown " +
               std::to_string(shown.pixel(x, y)) + ", expected " +
               std::to_string(expected.pixel(x, y));
  return "";
}

class SubsurfaceBuffersTest : public ::testing::TestWithParam<Holding> {};

TEST_P(SubsurfaceBuffersTest, EveryFrameShowsWhatWasDrawnTransparentOnlyOverTheControls) {
  ModelCompositor compositor(GetParam());
  SubsurfaceBuffers buffers(compositor.Acquirer());
  compositor.subsurface = &buffers;
  // The sub-surface covers the visible part of a client area that starts scrolled by (4, 6).
  const QRect area(4, 6, 120, 90);
  std::vector<QRect> exposed;
  compositor.Reshape(area, 2, false, &exposed);
  ASSERT_EQ(exposed.size(), 1u);
  EXPECT_EQ(exposed[0], area);
  const QRect panel(4, 70, 120, 40);  // runs past the area's bottom
  const QRect button(60, 20, 20, 10);
  EXPECT_TRUE(buffers.SetHoles({panel, button}, kBackground).empty());
  const QRegion holes = QRegion(panel) + QRegion(button);

  Expected expected{QImage(area.size(), QImage::Format_ARGB32), area};
  expected.image.fill(kBackground);
  expected.Clear(holes);
  compositor.Commit();
  ASSERT_EQ(FirstDifference(compositor.shown, expected.image), "");

  // Dots: small squares anywhere, some across the controls or past the area's edges.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> x(-6, 126), y(0, 100), colour(0, 0xFFFFFF);
  int drawnFrames = 0;
  QRect heldBackBounds;
  for (int frame = 0; frame < 200; ++frame) {
    const int figures = frame % 3 + 1;
    QRect bounds;
    for (int i = 0; i < figures; ++i) {
      const QRect square(x(random), y(random), 8, 8);
      const QRgb rgb = static_cast<QRgb>(colour(random));
      // A figure is sent as rows, like a disc.
      std::vector<QRect> rows{square.adjusted(2, 0, -2, -7), square.adjusted(0, 1, 0, -1),
                              square.adjusted(2, 7, -2, 0)};
      buffers.Fill(rgb, rows);
      for (const QRect& row : rows) expected.Fill(rgb, row, holes);
      bounds |= square & area;
    }
    drawnFrames += bounds.isEmpty() ? 0 : 1;
    ASSERT_EQ(compositor.HeldBuffersUntouched(), "") << "frame " << frame;
    const QImage shownBefore = compositor.shown;
    const std::vector<QRect> damage = compositor.Commit();
    // The damage lies within the figures' squares, this frame's and those of the frames held
    // back before it: no frame sends the whole area again.
    heldBackBounds |= bounds;
    for (const QRect& rect : damage)
      EXPECT_TRUE(heldBackBounds.translated(-area.topLeft()).contains(rect)) << "frame " << frame;
    // What the sub-surface gives for a picture of the window is the newest drawing, shown or not.
    ASSERT_EQ(FirstDifference(buffers.Read(area, kBackground), AsRead(expected.image)), "")
        << "frame " << frame;
    if (buffers.HeldBack()) {
      // Held back: the compositor still shows the frame before.
      ASSERT_EQ(FirstDifference(compositor.shown, shownBefore), "") << "frame " << frame;
      continue;
    }
    heldBackBounds = QRect();
    ASSERT_EQ(FirstDifference(compositor.shown, expected.image), "") << "frame " << frame;
    const int latest = buffers.Latest();
    QImage buffer(reinterpret_cast<const uchar*>(compositor.memory[latest].data()), area.width(),
                  area.height(), QImage::Format_ARGB32);
    ASSERT_EQ(FirstDifference(buffer, expected.image), "")
        << "the buffer attached in frame " << frame;
  }
  // Each frame that drew took one buffer; a compositor that holds buffers longer got more, up to
  // the most there are, and only one that holds them longer still made frames wait.
  EXPECT_GT(drawnFrames, 150);
  EXPECT_EQ(compositor.acquisitions, drawnFrames);
  const std::size_t made[] = {2, 2, 3, kMostBuffers};
  EXPECT_EQ(compositor.memory.size(), made[static_cast<int>(GetParam())]);
  if (GetParam() == Holding::SixFrames)
    EXPECT_GT(compositor.heldBackFrames, 10);
  else
    EXPECT_EQ(compositor.heldBackFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Holding, SubsurfaceBuffersTest,
                         ::testing::Values(Holding::None, Holding::UntilNext, Holding::TwoFrames,
                                           Holding::SixFrames),
                         [](const ::testing::TestParamInfo<Holding>& info) {
                           switch (info.param) {
                             case Holding::None:
                               return std::string("CopiedAtOnce");
                             case Holding::UntilNext:
                               return std::string("HeldUntilTheNext");
                             case Holding::TwoFrames:
                               return std::string("HeldForTwoFrames");
                             case Holding::SixFrames:
                               return std::string("HeldLongerThanEveryBufferLasts");
                           }
                           return std::string("Unknown");
                         });

TEST(SubsurfaceBuffers, AFrameHeldBackIsShownWithTheFirstBufferReleasedWithoutNewDrawing) {
  ModelCompositor compositor(Holding::SixFrames);
  SubsurfaceBuffers buffers(compositor.Acquirer());
  compositor.subsurface = &buffers;
  std::vector<QRect> exposed;
  compositor.Reshape(QRect(0, 0, 60, 40), 2, false, &exposed);
  compositor.Commit();
  // Every buffer the program may make is attached and held.
  for (std::size_t i = 1; i < kMostBuffers; ++i) {
    buffers.Fill(0x0000FF, {QRect(static_cast<int>(i) * 10, 0, 4, 4)});
    compositor.Commit();
  }
  ASSERT_EQ(compositor.memory.size(), kMostBuffers);
  ASSERT_FALSE(buffers.HeldBack());
  EXPECT_FALSE(buffers.Begin()) << "nothing is held back: no frame to start";
  const QRect first(50, 30, 6, 6), second(2, 30, 4, 4);
  buffers.Fill(0xFF0000, {first});
  compositor.Commit();
  buffers.Fill(0x00FF00, {second});
  compositor.Commit();
  ASSERT_TRUE(buffers.HeldBack());
  EXPECT_EQ(compositor.HeldBuffersUntouched(), "");
  EXPECT_EQ(compositor.shown.pixel(52, 32), kBackground);
  EXPECT_EQ(buffers.Pixel(QPoint(52, 32)), 0xFFFF0000u);
  // Still every buffer held: no frame can start.
  EXPECT_FALSE(buffers.Begin());
  compositor.Commit();
  ASSERT_TRUE(buffers.HeldBack());

  compositor.ReleaseAll();
  ASSERT_TRUE(buffers.Begin());
  const std::vector<QRect> damage = compositor.Commit();
  EXPECT_FALSE(buffers.HeldBack());
  QRegion sent;
  for (const QRect& rect : damage) sent += rect;
  EXPECT_EQ(sent, QRegion(first) + QRegion(second)) << "both held-back frames' squares, no more";
  EXPECT_EQ(compositor.shown.pixel(52, 32), 0xFFFF0000u);
  EXPECT_EQ(compositor.shown.pixel(3, 31), 0xFF00FF00u);
  EXPECT_EQ(compositor.shown.pixel(11, 1), 0xFF0000FFu);
}

TEST(SubsurfaceBuffers, ControlsMovingLeaveTheirOldPlaceExposedAndTheNewOneTransparent) {
  ModelCompositor compositor(Holding::UntilNext);
  SubsurfaceBuffers buffers(compositor.Acquirer());
  compositor.subsurface = &buffers;
  std::vector<QRect> exposed;
  compositor.Reshape(QRect(0, 0, 100, 80), 2, false, &exposed);
  buffers.SetHoles({QRect(0, 60, 100, 20)}, kBackground);
  compositor.Commit();
  buffers.Fill(0xFF0000, {QRect(0, 0, 100, 80)});
  compositor.Commit();
  EXPECT_EQ(buffers.Pixel(QPoint(50, 59)), 0xFFFF0000u);
  EXPECT_EQ(buffers.Pixel(QPoint(50, 60)), 0u);

  // The panel moves up by 10 and narrows: what it leaves comes back for the window's repaint.
  exposed = buffers.SetHoles({QRect(0, 50, 60, 20)}, kBackground);
  compositor.Commit();
  const QRegion left = QRegion(QRect(0, 60, 100, 20)) - QRegion(QRect(0, 50, 60, 20));
  QRegion reported;
  for (const QRect& rect : exposed) reported += rect;
  EXPECT_EQ(reported, left);
  for (const QPoint& point : {QPoint(30, 50), QPoint(59, 69)})
    EXPECT_EQ(compositor.shown.pixel(point), 0u) << point.x() << "," << point.y();
  for (const QPoint& point : {QPoint(60, 60), QPoint(30, 75), QPoint(99, 79)})
    EXPECT_EQ(compositor.shown.pixel(point), kBackground) << point.x() << "," << point.y();
  EXPECT_EQ(compositor.shown.pixel(QPoint(30, 49)), 0xFFFF0000u);
  // A drawing over the panel leaves it transparent.
  buffers.Fill(0x00FF00, {QRect(20, 40, 20, 20)});
  compositor.Commit();
  EXPECT_EQ(compositor.shown.pixel(QPoint(30, 45)), 0xFF00FF00u);
  EXPECT_EQ(compositor.shown.pixel(QPoint(30, 55)), 0u);
  // What the sub-surface shows for a picture of the window is opaque everywhere.
  const QImage read = buffers.Read(QRect(25, 45, 10, 10), kBackground);
  EXPECT_EQ(read.pixel(5, 0), 0xFF00FF00u);
  EXPECT_EQ(read.pixel(5, 9), kBackground);
}

TEST(SubsurfaceBuffers, ANewSizeKeepsWhatBothShareAndExposesTheRest) {
  ModelCompositor compositor(Holding::UntilNext);
  SubsurfaceBuffers buffers(compositor.Acquirer());
  compositor.subsurface = &buffers;
  std::vector<QRect> exposed;
  compositor.Reshape(QRect(0, 0, 50, 40), 2, false, &exposed);
  buffers.Fill(0x0000FF, {QRect(40, 30, 10, 10)});
  compositor.Commit();
  buffers.Fill(0x00FF00, {QRect(0, 0, 5, 5)});  // drawn, not yet committed
  struct Case {
    QRect area;
    bool keep;
    QRegion exposedRegion;
    QPoint kept;  // a pixel of the old picture that must stay, or (-1,-1)
    QRgb keptColour;
  };
  const Case cases[] = {
      // Larger: the strips it uncovers.
      {QRect(0, 0, 70, 50), true, QRegion(0, 0, 70, 50) - QRegion(0, 0, 50, 40), QPoint(45, 35),
       0xFF0000FF},
      // Scrolled by (20, 10): the old left and top parts leave, strips enter on the right and
      // at the bottom.
      {QRect(20, 10, 70, 50), true, QRegion(20, 10, 70, 50) - QRegion(0, 0, 70, 50), QPoint(45, 35),
       0xFF0000FF},
      // A new pixel ratio keeps nothing.
      {QRect(40, 0, 100, 80), false, QRegion(40, 0, 100, 80), QPoint(-1, -1), 0},
  };
  for (const Case& test : cases) {
    compositor.Reshape(test.area, 2, test.keep, &exposed);
    QRegion reported;
    for (const QRect& rect : exposed) reported += rect;
    EXPECT_EQ(reported, test.exposedRegion) << test.area.x() << "," << test.area.width();
    if (test.kept.x() >= 0) {
      EXPECT_EQ(buffers.Pixel(test.kept), test.keptColour);
    }
    compositor.Commit();
    // The first frame of a new size is sent whole.
    EXPECT_EQ(compositor.shown.pixel(test.area.width() - 1, test.area.height() - 1), kBackground);
  }
}

}  // namespace
