// The pixels of the drawing sub-surface that lies over the client area on Wayland, in shared-memory
// buffers that take turns on screen: while the compositor holds the one shown, the tick draws into
// another. Each buffer keeps the region that frames drawn into the others changed since it was
// last drawn into (its stale region); a buffer taken for a frame first copies that region from the
// latest frame, so that a tick copies only the dots' squares. Pixels over the controls stay fully
// transparent, so that the controls on the window's own surface below show through; every other
// pixel of the sub-surface is opaque.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <functional>
#include <vector>

namespace qtbackend {

class SubsurfaceBuffers {
 public:
  // Gives the buffer that the next frame draws into, once per frame: an index of a buffer given
  // to Reshape or AddBuffer.
  using Acquire = std::function<int()>;
  explicit SubsurfaceBuffers(Acquire acquire) : acquire_(std::move(acquire)) {}

  // The sub-surface covers area now (device pixels of the client area), in buffers at memory (each
  // area.width() * area.height() pixels, rows without padding). When keep is set, what the old
  // area and the new one share keeps its pixels; the rest is filled with colour and returned, for
  // the window system's repaint. The first buffer is the frame being drawn, whole.
  std::vector<QRect> Reshape(const QRect& area, const std::vector<std::uint32_t*>& memory,
                             QRgb colour, bool keep);
  // One more buffer, at memory of the present area's size; it copies the latest frame whole when
  // it is first drawn into.
  int AddBuffer(std::uint32_t* memory);
  int Buffers() const { return static_cast<int>(buffers_.size()); }

  // The controls' rectangles (device pixels of the client area): the sub-surface is transparent
  // there and no drawing lands there. Returns the rectangles that the controls uncovered, filled
  // with colour, for the window system's repaint.
  std::vector<QRect> SetHoles(const std::vector<QRect>& holes, QRgb colour);
  // Fills rectangles (device pixels of the client area) with one opaque colour, outside the holes.
  void Fill(QRgb colour, const std::vector<QRect>& rects);

  // Whether a frame is being drawn, into which buffer, and the buffer of the frame shown last.
  bool Drawing() const { return current_ >= 0; }
  int Current() const { return current_; }
  int Latest() const { return latest_; }
  // Ends the frame: its changed region in the buffer's own pixels, which the buffer shows now.
  std::vector<QRect> Finish();

  const QRect& Area() const { return area_; }
  // The sub-surface's pixel at a device pixel of the client area, as the newest frame holds it.
  std::uint32_t Pixel(const QPoint& device) const;
  // What the sub-surface shows of an area, opaque: colour where it is transparent or absent.
  QImage Read(const QRect& area, QRgb colour) const;

 private:
  struct Buffer {
    std::uint32_t* pixels = nullptr;
    QRegion stale;
  };
  // The buffer being drawn into, taken and brought up to date when none is.
  Buffer& Target();
  int Newest() const { return current_ >= 0 ? current_ : latest_; }
  // Writes one value into a rectangle of the sub-surface's own pixels.
  void Write(Buffer& buffer, const QRect& rect, std::uint32_t value);
  void Copy(const Buffer& from, Buffer& to, const QRect& rect);

  Acquire acquire_;
  QRect area_;
  std::vector<Buffer> buffers_;
  QRegion holes_;
  std::vector<QRect> holeRects_;
  int current_ = -1;
  int latest_ = -1;
  QRegion damage_;
};

}  // namespace qtbackend
