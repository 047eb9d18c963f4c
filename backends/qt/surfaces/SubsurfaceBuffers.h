// The pixels of the drawing sub-surface that lies over the client area on Wayland, in shared-memory
// buffers that take turns on screen: while the compositor holds the one shown, the tick draws into
// another. Each buffer keeps the region that frames drawn into the others changed since it was
// last drawn into (its stale region); a buffer taken for a frame first copies that region from the
// latest frame, so that a tick copies only the dots' squares. Pixels over the controls stay fully
// transparent, so that the controls on the window's own surface below show through; every other
// pixel of the sub-surface is opaque.
// A buffer the compositor holds is never written. When every buffer is held, the frame is drawn
// into a spare buffer of the sub-surface's own that is never shown: the frame is held back, and the
// next frame that gets a buffer copies it from there and shows it, its damage merged into its own.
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
  // to Reshape or AddBuffer, or kNoBuffer when the compositor holds every one.
  using Acquire = std::function<int()>;
  static constexpr int kNoBuffer = -1;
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

  // Whether a frame is being drawn, and the buffer of the frame shown last (-1 before the first).
  bool Drawing() const { return current_ != kIdle; }
  int Latest() const { return latest_; }
  // Ends the frame. When it had a buffer: what changed since the frame shown before it (a held
  // back frame's changes included), in the buffer's own pixels; the buffer is Latest() now. When
  // it had none: nothing, and the frame is held back.
  std::vector<QRect> Finish();
  // Whether a frame drawn is still held back for want of a buffer.
  bool HeldBack() const { return heldBack_; }
  // Starts a frame with nothing new in it, so that a held-back frame can be shown: whether it got
  // a buffer.
  bool Begin();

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
  // Buffer indices beside those of the buffers given: none being drawn, and the spare.
  static constexpr int kIdle = -2;
  static constexpr int kSpare = -3;
  Buffer& At(int index);
  const Buffer& At(int index) const;
  // The buffer being drawn into, taken and brought up to date when none is.
  Buffer& Target();
  // The buffer holding the newest picture: being drawn, else drawn last (the spare when its frame
  // is held back); -1 when there is none.
  int Newest() const { return current_ != kIdle ? current_ : drawn_; }
  // Writes one value into a rectangle of the sub-surface's own pixels.
  void Write(Buffer& buffer, const QRect& rect, std::uint32_t value);
  void Copy(const Buffer& from, Buffer& to, const QRect& rect);

  Acquire acquire_;
  QRect area_;
  std::vector<Buffer> buffers_;
  // The spare's pixels are the sub-surface's own.
  Buffer spare_;
  std::vector<std::uint32_t> spareMemory_;
  QRegion holes_;
  std::vector<QRect> holeRects_;
  int current_ = kIdle;
  int latest_ = -1;
  int drawn_ = -1;
  QRegion damage_;
  bool heldBack_ = false;
  // What held-back frames changed: the next frame shown sends it too.
  QRegion heldBackDamage_;
};

}  // namespace qtbackend
