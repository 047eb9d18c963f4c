/*
 * Tracks which buffer holds the newest pixels and what the others lack. The first Fill or SetHoles
 * that has pixels to change starts a frame through Target, which acquires a buffer and copies its
 * stale region from the latest frame; Reshape starts one itself in the first buffer. Changes
 * gather in damage_ until Finish adds them to the other buffers' stale regions and returns them.
 * Callers pass client-area device pixels, while damage, stale regions and Write count from the top
 * left of area_.
 */
#include "backends/qt/surfaces/SubsurfaceBuffers.h"

#include <algorithm>
#include <cstring>

namespace qtbackend {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0;

}  // namespace

std::vector<QRect> SubsurfaceBuffers::Reshape(const QRect& area,
                                              const std::vector<std::uint32_t*>& memory,
                                              QRgb colour, bool keep) {
  const QRect before = area_;
  // Points into buffers_, so it holds only until the new list replaces it below. With keep set,
  // the old pixel memory must stay readable until this method returns.
  const Buffer* old = Newest() >= 0 ? &buffers_[static_cast<std::size_t>(Newest())] : nullptr;
  std::vector<Buffer> next(memory.size());
  const QRect local(QPoint(0, 0), area.size());
  for (std::size_t i = 0; i < memory.size(); ++i) {
    next[i].pixels = memory[i];
    // Only the first buffer is written here, so each other one must copy the whole area when it is
    // first taken.
    if (i > 0) next[i].stale = local;
  }
  std::vector<QRect> exposed;
  if (!next.empty() && !area.isEmpty()) {
    const QRect previousArea = area_;
    // Set before any writing because Write takes its row length from area_; previousArea keeps the
    // old row length for the copy.
    area_ = area;
    Write(next[0], local, colour | kOpaque);
    const QRect shared = keep && old != nullptr ? before & area : QRect();
    if (!shared.isEmpty()) {
      // Row by row from the old layout into the new one.
      for (int y = shared.top(); y <= shared.bottom(); ++y) {
        // Each side uses its own origin and row length. Moving a 100-wide area from (0, 0) to (10,
        // 5) reads the first shared row from offset 5 * 100 + 10 = 510 and writes it at offset 0.
        const std::uint32_t* from =
            old->pixels +
            static_cast<std::ptrdiff_t>(y - previousArea.top()) * previousArea.width() +
            (shared.left() - previousArea.left());
        std::uint32_t* to = next[0].pixels +
                            static_cast<std::ptrdiff_t>(y - area.top()) * area.width() +
                            (shared.left() - area.left());
        std::memcpy(to, from, static_cast<std::size_t>(shared.width()) * sizeof(std::uint32_t));
      }
    }
    for (const QRect& rect : QRegion(area) - QRegion(shared)) exposed.push_back(rect);
    // Holes are cut last, since the fill above has covered them with opaque colour.
    for (const QRect& hole : holes_& area)
      Write(next[0], hole.translated(-area.topLeft()), kTransparent);
  }
  area_ = area;
  buffers_ = std::move(next);
  current_ = buffers_.empty() || area.isEmpty() ? -1 : 0;
  latest_ = -1;
  damage_ = current_ >= 0 ? QRegion(local) : QRegion();
  return exposed;
}

int SubsurfaceBuffers::AddBuffer(std::uint32_t* memory) {
  buffers_.push_back(Buffer{memory, QRegion(QRect(QPoint(0, 0), area_.size()))});
  return Buffers() - 1;
}

SubsurfaceBuffers::Buffer& SubsurfaceBuffers::Target() {
  if (current_ < 0) {
    const int index = acquire_();
    // Looked up only after acquire_ returns: it may call AddBuffer, which can move the elements of
    // buffers_.
    Buffer& buffer = buffers_[static_cast<std::size_t>(index)];
    // The latest buffer already holds the newest frame, so taking it again needs no copy.
    if (latest_ >= 0 && index != latest_) {
      const Buffer& latest = buffers_[static_cast<std::size_t>(latest_)];
      for (const QRect& rect : buffer.stale) Copy(latest, buffer, rect);
    }
    buffer.stale = QRegion();
    current_ = index;
  }
  return buffers_[static_cast<std::size_t>(current_)];
}

void SubsurfaceBuffers::Write(Buffer& buffer, const QRect& rect, std::uint32_t value) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    std::uint32_t* line =
        buffer.pixels + static_cast<std::ptrdiff_t>(y) * area_.width() + rect.left();
    std::fill(line, line + rect.width(), value);
  }
}

void SubsurfaceBuffers::Copy(const Buffer& from, Buffer& to, const QRect& rect) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    // One offset serves both buffers, because all of them are laid out by the present area_.
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y) * area_.width() + rect.left();
    std::memcpy(to.pixels + offset, from.pixels + offset,
                static_cast<std::size_t>(rect.width()) * sizeof(std::uint32_t));
  }
}

std::vector<QRect> SubsurfaceBuffers::SetHoles(const std::vector<QRect>& holes, QRgb colour) {
  QRegion next;
  for (const QRect& hole : holes) next += hole;
  const QRegion cleared = (next - holes_) & area_;
  const QRegion uncovered = (holes_ - next) & area_;
  // Stored even when nothing inside area_ changes, so that a later Reshape cuts the holes that
  // then fall within it.
  holes_ = next;
  holeRects_.assign(holes_.begin(), holes_.end());
  std::vector<QRect> exposed;
  if (cleared.isEmpty() && uncovered.isEmpty()) return exposed;
  Buffer& buffer = Target();
  for (const QRect& rect : cleared) {
    Write(buffer, rect.translated(-area_.topLeft()), kTransparent);
    damage_ += rect.translated(-area_.topLeft());
  }
  for (const QRect& rect : uncovered) {
    Write(buffer, rect.translated(-area_.topLeft()), colour | kOpaque);
    damage_ += rect.translated(-area_.topLeft());
    exposed.push_back(rect);
  }
  return exposed;
}

void SubsurfaceBuffers::Fill(QRgb colour, const std::vector<QRect>& rects) {
  if (buffers_.empty() || area_.isEmpty()) return;
  const std::uint32_t value = colour | kOpaque;
  QRect bounds;
  for (const QRect& given : rects) {
    const QRect rect = given & area_;
    if (rect.isEmpty()) continue;
    // Asked for only once a rectangle survives the clipping, so that a fill wholly outside area_
    // starts no frame.
    Buffer& buffer = Target();
    // The region subtraction is left to rectangles that touch a hole; the others are written
    // whole.
    const bool overHole = std::any_of(holeRects_.begin(), holeRects_.end(),
                                      [&](const QRect& hole) { return hole.intersects(rect); });
    if (!overHole) {
      Write(buffer, rect.translated(-area_.topLeft()), value);
    } else {
      for (const QRect& part : QRegion(rect) - holes_)
        Write(buffer, part.translated(-area_.topLeft()), value);
    }
    bounds |= rect;
  }
  // The damage is the square around each figure, not its rows one by one.
  if (!bounds.isEmpty()) damage_ += bounds.translated(-area_.topLeft());
}

std::vector<QRect> SubsurfaceBuffers::Finish() {
  std::vector<QRect> damage;
  if (current_ < 0) return damage;
  // With two buffers, a frame in 0 that changes A leaves 1 stale by A. The next frame, in 1,
  // copies A from 0, draws B and leaves 0 stale by B alone.
  for (int i = 0; i < Buffers(); ++i)
    if (i != current_) buffers_[static_cast<std::size_t>(i)].stale += damage_;
  latest_ = current_;
  current_ = -1;
  damage.assign(damage_.begin(), damage_.end());
  damage_ = QRegion();
  return damage;
}

std::uint32_t SubsurfaceBuffers::Pixel(const QPoint& device) const {
  if (Newest() < 0 || !area_.contains(device)) return kTransparent;
  // With area_ at (10, 20) and 100 wide, device pixel (13, 22) is local (3, 2), at index 2 * 100 +
  // 3 = 203.
  const QPoint local = device - area_.topLeft();
  return buffers_[static_cast<std::size_t>(Newest())]
      .pixels[static_cast<std::ptrdiff_t>(local.y()) * area_.width() + local.x()];
}

QImage SubsurfaceBuffers::Read(const QRect& area, QRgb colour) const {
  QImage image(area.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
  image.fill(colour);
  const QRect shown = area & area_;
  if (shown.isEmpty() || Newest() < 0) return image;
  const Buffer& buffer = buffers_[static_cast<std::size_t>(Newest())];
  for (int y = shown.top(); y <= shown.bottom(); ++y) {
    auto* line =
        reinterpret_cast<QRgb*>(image.scanLine(y - area.top())) + (shown.left() - area.left());
    const std::uint32_t* row = buffer.pixels +
                               static_cast<std::ptrdiff_t>(y - area_.top()) * area_.width() +
                               (shown.left() - area_.left());
    // Pixels are written either opaque or as zero, so the alpha test leaves colour showing in the
    // holes.
    for (int x = 0; x < shown.width(); ++x)
      if ((row[x] & kOpaque) != 0) line[x] = row[x];
  }
  return image;
}

}  // namespace qtbackend
