#include "backends/sim/SimBackend.h"

#include <algorithm>
#include <stdexcept>

#include "backends/kit/ControlCharacters.h"
#include "backends/kit/PeerLife.h"
#include "components/Events.h"
#include "runtime/Arithmetic.h"

namespace sim {

using components::Rgb;
using components::TRect;

// --- Peers ------------------------------------------------------------------------------------

// What the simulation keeps of a control: only what the layer pushed to its peer. The script
// finds a control by the name the layer gave its peer; the component is only the target of the
// peer's reports, and nothing of it is read.
class SimControlPeer {
 public:
  SimControlPeer(SimBackend& backend, SimControlPeer* parent)
      : backend_(backend), parent_(parent) {}
  virtual ~SimControlPeer() {
    Unname();
    if (backend_.focused_ == this) backend_.focused_ = nullptr;
  }
  void Name(const std::string& name) {
    Unname();
    name_ = name;
    backend_.peers_[name_] = this;
  }
  void Unname() {
    const auto it = backend_.peers_.find(name_);
    if (it != backend_.peers_.end() && it->second == this) backend_.peers_.erase(it);
  }
  SimControlPeer(const SimControlPeer&) = delete;
  SimControlPeer& operator=(const SimControlPeer&) = delete;

  // Shown and enabled, and so are all the windows it lies in: the user can reach it.
  bool Reachable() const {
    for (const SimControlPeer* p = this; p != nullptr; p = p->parent_)
      if (!p->visible_ || !p->enabled_) return false;
    return true;
  }

  SimBackend& backend_;
  SimControlPeer* parent_;
  // The control a click focuses (an edit, a button, a slider); nullptr for others.
  components::TWinControl* focusable_ = nullptr;
  TRect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string name_;
  std::string accessibleName_;
  components::TFont font_;
  Rgb fontColor_;
  std::string text_;
  // Watched across every report after which the simulation goes on with the peer.
  kit::PeerLife life_;
};

template <class Interface>
class SimPeer : public Interface, public SimControlPeer {
 public:
  SimPeer(SimBackend& backend, SimControlPeer* parent) : SimControlPeer(backend, parent) {
    backend_.byPeer_[static_cast<components::ControlPeer*>(this)] = this;
  }
  ~SimPeer() override { backend_.byPeer_.erase(static_cast<components::ControlPeer*>(this)); }
  void SetBounds(const TRect& bounds) override { bounds_ = bounds; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  void SetName(const std::string& name) override { Name(name); }
  void SetFont(const components::TFont& font, Rgb color) override {
    font_ = font;
    fontColor_ = color;
  }
  void SetFocus() override { backend_.focused_ = this; }
  void SetAccessibleName(const std::string& name) override { accessibleName_ = name; }
};

class SimTextPeer final : public SimPeer<components::TextPeer> {
 public:
  using SimPeer::SimPeer;
  void SetText(const std::string& text) override { text_ = text; }
};

class SimPanelPeer final : public SimPeer<components::PanelPeer> {
 public:
  using SimPeer::SimPeer;
  void SetText(const std::string& text) override { text_ = text; }
  void SetBevel(components::TBevelCut outer, std::int32_t width) override {
    bevel_ = outer;
    bevelWidth_ = width;
  }
  void SetColors(Rgb face, Rgb highlight, Rgb shadow) override {
    face_ = face;
    highlight_ = highlight;
    shadow_ = shadow;
  }
  components::TBevelCut bevel_ = components::TBevelCut::bvNone;
  std::int32_t bevelWidth_ = 0;
  Rgb face_, highlight_, shadow_;
};

class SimButtonPeer final : public SimPeer<components::TextPeer> {
 public:
  SimButtonPeer(SimBackend& backend, components::TButton& button, SimControlPeer* parent)
      : SimPeer(backend, parent), button_(button) {
    focusable_ = &components::events::Windowed(button);
  }
  void SetText(const std::string& text) override { text_ = text; }
  components::TButton& button_;
};

class SimEditPeer final : public SimPeer<components::EditPeer> {
 public:
  SimEditPeer(SimBackend& backend, components::TEdit& edit, SimControlPeer* parent)
      : SimPeer(backend, parent), edit_(edit) {
    focusable_ = &components::events::Windowed(edit);
  }
  components::TEdit& edit_;
  void SetMaxLength(std::int32_t length) override { maxLength_ = length; }
  void SelectAll() override {
    anchor_ = 0;
    caret_ = text_.size();
  }
  // A text set by the program puts the caret at its end, and leaves nothing to undo.
  void SetText(const std::string& text) override {
    text_ = text;
    caret_ = anchor_ = text_.size();
    history_.clear();
  }
  void SetUndoLimit(std::size_t units) override { undoLimit_ = units; }
  std::size_t SelStart() const { return std::min(caret_, anchor_); }
  std::size_t SelEnd() const { return std::max(caret_, anchor_); }
  // The user's change: with a most length, what does not fit of the inserted text is left out.
  void Replace(std::size_t from, std::size_t to, const std::string& with) {
    std::string inserted = with;
    if (maxLength_ > 0) {
      const std::size_t kept = Characters(text_) - Characters(text_.substr(from, to - from));
      const std::size_t room = static_cast<std::size_t>(maxLength_) > kept
                                   ? static_cast<std::size_t>(maxLength_) - kept
                                   : 0;
      std::size_t end = 0;
      for (std::size_t n = 0; end < inserted.size() && n < room; ++n) {
        ++end;
        while (end < inserted.size() && (static_cast<unsigned char>(inserted[end]) & 0xC0) == 0x80)
          ++end;
      }
      inserted.resize(end);
    }
    text_.replace(from, to - from, inserted);
    caret_ = anchor_ = from + inserted.size();
  }
  static std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }
  std::size_t caret_ = 0, anchor_ = 0;
  std::int32_t maxLength_ = 0;
  // The field's undo history, the last change by the user last: what each change replaced.
  struct Before {
    std::string text;
    std::size_t caret, anchor;
  };
  std::vector<Before> history_;
  std::size_t undoLimit_ = 0;
};

class SimTrackBarPeer final : public SimPeer<components::TrackBarPeer> {
 public:
  SimTrackBarPeer(SimBackend& backend, components::TTrackBar& bar, SimControlPeer* parent)
      : SimPeer(backend, parent), bar_(bar) {
    focusable_ = &components::events::Windowed(bar);
  }
  components::TTrackBar& bar_;
  void SetRange(std::int32_t min, std::int32_t max) override {
    min_ = min;
    max_ = max;
  }
  void SetPosition(std::int32_t position) override { position_ = position; }
  void SetSteps(std::int32_t line, std::int32_t page) override {
    line_ = line;
    page_ = page;
  }
  void SetTickFrequency(std::int32_t frequency) override { frequency_ = frequency; }
  void SetOrientation(components::TTrackBarOrientation orientation) override {
    orientation_ = orientation;
  }
  void SetTicks(components::TTickStyle style, components::TTickMark marks) override {
    tickStyle_ = style;
    tickMarks_ = marks;
  }
  components::TTrackBarOrientation orientation_ = components::TTrackBarOrientation::trHorizontal;
  components::TTickStyle tickStyle_ = components::TTickStyle::tsNone;
  components::TTickMark tickMarks_ = components::TTickMark::tmBottomRight;
  std::int32_t min_ = 0, max_ = 10, position_ = 0, line_ = 1, page_ = 2, frequency_ = 1;
};

class SimFormPeer final : public SimPeer<components::FormPeer>, public components::PaintDevice {
 public:
  SimFormPeer(SimBackend& backend, components::TForm& form)
      : SimPeer(backend, nullptr), form_(form) {}
  ~SimFormPeer() override {
    if (backend_.form_ == this) backend_.form_ = nullptr;
  }

  // --- FormPeer ---
  // Like a window system, the simulation bounds a window's size: the client area is at most
  // kLargestSide pixels a side, whatever size is asked.
  static constexpr std::int64_t kLargestSide = 4096;
  void SetBounds(const TRect& bounds) override {
    bounds_ = bounds;
    const SimConfig& c = backend_.config_;
    ResizeClient(
        std::clamp<std::int64_t>(bounds.Width() - c.frameLeft - c.frameRight, 0, kLargestSide),
        std::clamp<std::int64_t>(bounds.Height() - c.frameTop - c.frameBottom, 0, kLargestSide));
  }
  void SetText(const std::string& text) override { text_ = text; }
  PaintDevice& Screen() override { return *this; }
  void SetColor(components::TColor, Rgb screen) override { color_ = screen; }
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override {
    extentRight_ = right;
    extentBottom_ = bottom;
    ScrollTo(scrollX_, scrollY_);
  }
  // Recorded, and carried out: along each bar the far edge brought into view first, then the
  // near one, which wins.
  void ScrollIntoView(const TRect& area) override {
    backend_.scrollRequests_.push_back(area);
    const auto bring = [](std::int64_t at, std::int64_t from, std::int64_t to,
                          std::int64_t visible) {
      if (to > at + visible) at = to - visible;
      return std::min(at, from);
    };
    ScrollTo(bring(scrollX_, area.Left, area.Right, width_),
             bring(scrollY_, area.Top, area.Bottom, height_));
  }
  // The client area scrolls as far as its controls reach beyond it; the screen's pixels keep
  // their coordinates, and only the part shown moves.
  void ScrollTo(std::int64_t x, std::int64_t y) {
    scrollX_ = std::clamp<std::int64_t>(x, 0, std::max<std::int64_t>(0, extentRight_ - width_));
    scrollY_ = std::clamp<std::int64_t>(y, 0, std::max<std::int64_t>(0, extentBottom_ - height_));
  }
  // The first show asks for a repaint of the whole client area, also of a window shown
  // minimised (as some window systems do; the program must draw nothing then). A maximised
  // window takes the screen's size, and the window system reports that size afterwards.
  void Show(components::ShowRequest request) override {
    visible_ = true;
    minimized_ = request == components::ShowRequest::MinimizedNoActivate;
    if (request == components::ShowRequest::Maximized) {
      const SimConfig& c = backend_.config_;
      SetBounds(TRect{0, 0, c.screenWidth, c.screenHeight});
      SimBackend* backend = &backend_;
      SimFormPeer* self = this;
      backend_.Post([backend, self, c] {
        if (backend->form_ == self)
          components::events::Resized(self->form_, c.screenWidth, c.screenHeight);
      });
    }
    backend_.InvalidateAll();
  }
  void ClearFocus() override { backend_.focused_ = nullptr; }
  void Close() override { visible_ = false; }

  // --- PaintDevice ---
  void SetPenColor(components::TColor value, Rgb screen) override {
    pen_ = screen;
    Log({CanvasCall::Kind::PenColor, value, screen, {}});
  }
  void SetBrush(components::TColor value, Rgb screen, bool solid) override {
    brush_ = screen;
    brushSolid_ = solid;
    Log({CanvasCall::Kind::BrushColor, value, screen, {}});
  }
  void Ellipse(const TRect& box) override {
    Log({CanvasCall::Kind::Ellipse, 0, {}, box});
    Rasterize(box);
  }
  void FillRect(const TRect& area, Rgb screen) override {
    Log({CanvasCall::Kind::FillRect, 0, screen, area});
    const TRect r = area.Intersect(ClientRect());
    for (std::int32_t y = r.Top; y < r.Bottom; ++y)
      for (std::int32_t x = r.Left; x < r.Right; ++x) Put(x, y, screen);
  }
  void SetClip(const TRect* area) override {
    if (area != nullptr) {
      clip_ = *area;
      Log({CanvasCall::Kind::Clip, 0, {}, *area});
    } else {
      clip_.reset();
      Log({CanvasCall::Kind::Unclip, 0, {}, {}});
    }
  }

  TRect ClientRect() const {
    return TRect{0, 0, static_cast<std::int32_t>(width_), static_cast<std::int32_t>(height_)};
  }
  void ResizeClient(std::int64_t width, std::int64_t height) {
    std::vector<Rgb> pixels(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < std::min(height, height_); ++y)
      for (std::int64_t x = 0; x < std::min(width, width_); ++x)
        pixels[static_cast<std::size_t>(y * width + x)] =
            pixels_[static_cast<std::size_t>(y * width_ + x)];
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    ScrollTo(scrollX_, scrollY_);
  }
  Rgb Get(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(std::int64_t{y} * width_ + x)];
  }

  components::TForm& form_;
  std::int64_t width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
  Rgb color_;
  bool minimized_ = false;
  std::int32_t extentRight_ = 0, extentBottom_ = 0;
  std::int64_t scrollX_ = 0, scrollY_ = 0;

 private:
  void Log(const CanvasCall& call) { backend_.canvasLog_.push_back(call); }
  void Put(std::int32_t x, std::int32_t y, Rgb c) {
    pixels_[static_cast<std::size_t>(std::int64_t{y} * width_ + x)] = c;
  }
  // The pixels and the outline that the contract gives an ellipse (Graphics.h).
  void Rasterize(const TRect& box) {
    const std::int64_t l = std::min(box.Left, box.Right), r = std::max(box.Left, box.Right);
    const std::int64_t t = std::min(box.Top, box.Bottom), b = std::max(box.Top, box.Bottom);
    if (r <= l || b <= t) return;
    TRect area = ClientRect();
    if (clip_) area = area.Intersect(*clip_);
    const std::int64_t x0 = std::max<std::int64_t>(l, area.Left);
    const std::int64_t x1 = std::min<std::int64_t>(r, area.Right);
    const std::int64_t y0 = std::max<std::int64_t>(t, area.Top);
    const std::int64_t y1 = std::min<std::int64_t>(b, area.Bottom);
    for (std::int64_t y = y0; y < y1; ++y)
      for (std::int64_t x = x0; x < x1; ++x) {
        if (!components::EllipseCovers(box, x, y)) continue;
        if (components::EllipseOutlineAt(box, x, y)) {
          Put(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), pen_);
        } else if (brushSolid_) {
          Put(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), brush_);
        }
      }
  }

  Rgb pen_, brush_;
  bool brushSolid_ = true;
  std::optional<TRect> clip_;
};

class SimTimerPeer final : public components::TimerPeer {
 public:
  SimTimerPeer(SimBackend& backend, components::TTimer& timer) : backend_(backend), timer_(timer) {
    backend_.timers_.push_back(this);
  }
  ~SimTimerPeer() override {
    auto& list = backend_.timers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  bool Start(std::uint32_t intervalMs) override {
    if (backend_.refuseTimers_) return false;
    const auto& granted = backend_.config_.grantedTimerStarts;
    if (granted && backend_.timerStarts_ >= *granted) return false;
    active_ = true;
    interval_ = intervalMs;
    due_ = backend_.nowMs_ + intervalMs;
    seq_ = ++backend_.timerSeq_;
    ++backend_.timerStarts_;
    return true;
  }
  void Stop() override { active_ = false; }

  SimBackend& backend_;
  components::TTimer& timer_;
  bool active_ = false;
  std::uint32_t interval_ = 0;
  std::uint64_t due_ = 0;
  std::uint64_t seq_ = 0;
};

// --- SimBackend -------------------------------------------------------------------------------

SimBackend::SimBackend(SimConfig config) : config_(std::move(config)) {}
SimBackend::~SimBackend() = default;

components::TSize SimBackend::TextExtent(const components::TFont& font, const std::string& text) {
  const std::int32_t height =
      config_.textHeight ? *config_.textHeight : runtime::MulDiv(std::abs(font.Height), 16, 13);
  return components::TSize{config_.charWidth * static_cast<std::int32_t>(text.size()), height};
}

Rgb SimBackend::SystemColor(components::TColor color) {
  switch (color) {
    case components::clBtnFace:
      return config_.btnFace;
    case components::clWindow:
    case components::clBtnHighlight:
      return Rgb{255, 255, 255};
    case components::clBtnShadow:
      return Rgb{160, 160, 160};
    default:
      return Rgb{0, 0, 0};
  }
}

std::unique_ptr<components::FormPeer> SimBackend::CreateFormPeer(components::TForm& form) {
  auto peer = std::make_unique<SimFormPeer>(*this, form);
  peer->visible_ = false;
  form_ = peer.get();
  return peer;
}
SimControlPeer* SimBackend::ParentOf(const components::ControlPeer& parent) const {
  const auto it = byPeer_.find(&parent);
  if (it == byPeer_.end()) throw std::logic_error("the parent is no peer of this backend");
  return it->second;
}

std::unique_ptr<components::PanelPeer> SimBackend::CreatePanelPeer(
    components::TPanel& /*panel*/, components::ControlPeer& parent) {
  return std::make_unique<SimPanelPeer>(*this, ParentOf(parent));
}
std::unique_ptr<components::TextPeer> SimBackend::CreateLabelPeer(components::TLabel& /*label*/,
                                                                  components::ControlPeer& parent) {
  return std::make_unique<SimTextPeer>(*this, ParentOf(parent));
}
std::unique_ptr<components::EditPeer> SimBackend::CreateEditPeer(components::TEdit& edit,
                                                                 components::ControlPeer& parent) {
  return std::make_unique<SimEditPeer>(*this, edit, ParentOf(parent));
}
std::unique_ptr<components::TextPeer> SimBackend::CreateButtonPeer(
    components::TButton& button, components::ControlPeer& parent) {
  return std::make_unique<SimButtonPeer>(*this, button, ParentOf(parent));
}
std::unique_ptr<components::TrackBarPeer> SimBackend::CreateTrackBarPeer(
    components::TTrackBar& bar, components::ControlPeer& parent) {
  return std::make_unique<SimTrackBarPeer>(*this, bar, ParentOf(parent));
}
std::unique_ptr<components::TimerPeer> SimBackend::CreateTimerPeer(components::TTimer& timer) {
  return std::make_unique<SimTimerPeer>(*this, timer);
}

void SimBackend::ShowMessageBox(const components::MessageBoxRequest& request) {
  if (boxObserver_) boxObserver_(request);
  boxes_.push_back(RecordedBox{request, nowMs_});
}

void SimBackend::RunLoop() {
  loopRunning_ = true;
  Pump();
  if (script_) script_(*this);
  Pump();
  loopRunning_ = false;
}

void SimBackend::Pump() {
  for (;;) {
    if (!posted_.empty()) {
      const std::function<void()> work = std::move(posted_.front());
      posted_.erase(posted_.begin());
      work();
    } else if (!pendingPaints_.empty() && form_ != nullptr) {
      const TRect area = pendingPaints_.front();
      pendingPaints_.erase(pendingPaints_.begin());
      components::events::Paint(form_->form_, area, true);
    } else {
      return;
    }
  }
}

void SimBackend::Advance(std::uint64_t ms) {
  Pump();
  const std::uint64_t target = nowMs_ + ms;
  for (;;) {
    SimTimerPeer* next = nullptr;
    for (SimTimerPeer* t : timers_)
      if (t->active_ && t->due_ <= target &&
          (next == nullptr || t->due_ < next->due_ ||
           (t->due_ == next->due_ && t->seq_ < next->seq_)))
        next = t;
    if (next == nullptr) break;
    nowMs_ = next->due_;
    next->due_ += next->interval_;
    components::events::TimerFired(next->timer_);
    Pump();
  }
  nowMs_ = target;
}

void SimBackend::InvalidateAll() {
  if (form_ != nullptr) Invalidate(form_->ClientRect());
}

void SimBackend::Invalidate(const TRect& area) {
  if (form_ == nullptr) return;
  const TRect r = area.Intersect(form_->ClientRect());
  if (!r.IsEmpty()) pendingPaints_.push_back(r);
}

SimControlPeer* SimBackend::PeerOf(const std::string& control) const {
  auto it = peers_.find(control);
  if (it == peers_.end()) throw std::logic_error("no control is named " + control);
  return it->second;
}

SimEditPeer* SimBackend::FocusedEdit() const {
  return dynamic_cast<SimEditPeer*>(focused_);
}
SimTrackBarPeer* SimBackend::FocusedBar() const {
  return dynamic_cast<SimTrackBarPeer*>(focused_);
}

namespace {
// A character as UTF-8.
std::string ToUtf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  if (c < 0x10000)
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}
}  // namespace

namespace {
// The length of a UTF-8 text in UTF-16 units, as the undo limit counts it.
std::size_t Utf16Units(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character's first byte
    if (byte >= 0xF0) ++units;           // beyond 16 bits: a pair
  }
  return units;
}
}  // namespace

void SimBackend::Edit(SimEditPeer& edit, const std::function<void()>& change) {
  SimEditPeer::Before before{edit.text_, edit.caret_, edit.anchor_};
  change();
  if (edit.text_ == before.text) return;
  const std::size_t longer = std::max(Utf16Units(before.text), Utf16Units(edit.text_));
  edit.history_.push_back(std::move(before));
  // Past the layer's undo limit the field keeps no history, of this change or any before it.
  if (edit.undoLimit_ > 0 && longer > edit.undoLimit_) edit.history_.clear();
  components::events::TextEdited(edit.edit_, edit.text_);
}

void SimBackend::TypeCharacter(char32_t c) {
  Pump();
  if (focused_ == nullptr || !focused_->enabled_) return;
  if (SimEditPeer* edit = FocusedEdit()) {
    char32_t key = c;
    const auto alive = edit->life_.Watch();
    components::events::KeyTyped(edit->edit_, key);
    if (!alive || key == 0) return;
    if (kit::IsControlCharacter(key)) {
      Act(*edit, key);
      return;
    }
    Edit(*edit, [edit, key] { edit->Replace(edit->SelStart(), edit->SelEnd(), ToUtf8(key)); });
    return;
  }
  if (auto* button = dynamic_cast<SimButtonPeer*>(focused_)) {
    if (c == ' ' || c == '\r') components::events::Clicked(button->button_);
  }
}

void SimBackend::Act(SimEditPeer& edit, char32_t control) {
  const std::string selected = edit.text_.substr(edit.SelStart(), edit.SelEnd() - edit.SelStart());
  switch (kit::ActionOfControlCharacter(control)) {
    case kit::FieldAction::EraseBack:
      Edit(edit, [&edit] {
        if (edit.SelStart() != edit.SelEnd()) {
          edit.Replace(edit.SelStart(), edit.SelEnd(), "");
        } else if (edit.caret_ > 0) {
          // Step back over a whole UTF-8 sequence.
          std::size_t from = edit.caret_ - 1;
          while (from > 0 && (static_cast<unsigned char>(edit.text_[from]) & 0xC0) == 0x80) --from;
          edit.Replace(from, edit.caret_, "");
        }
      });
      break;
    case kit::FieldAction::SelectAll:
      edit.anchor_ = 0;
      edit.caret_ = edit.text_.size();
      break;
    case kit::FieldAction::Copy:
      if (!selected.empty()) clipboard_ = selected;
      break;
    case kit::FieldAction::Cut:
      if (selected.empty()) break;
      clipboard_ = selected;
      Edit(edit, [&edit] { edit.Replace(edit.SelStart(), edit.SelEnd(), ""); });
      break;
    case kit::FieldAction::Paste:
      Edit(edit, [this, &edit] { edit.Replace(edit.SelStart(), edit.SelEnd(), clipboard_); });
      break;
    case kit::FieldAction::Undo:
      Undo();
      break;
    case kit::FieldAction::Enter:
    case kit::FieldAction::Escape:
    case kit::FieldAction::None:
      // A one-line field does nothing with them.
      break;
  }
}

void SimBackend::PressCtrlWith(char letter) {
  if (const char32_t typed = kit::ControlCharacterOf(letter); typed != 0) TypeCharacter(typed);
}

void SimBackend::Undo() {
  Pump();
  SimEditPeer* edit = FocusedEdit();
  if (edit == nullptr || !edit->enabled_ || edit->history_.empty()) return;
  SimEditPeer::Before last = std::move(edit->history_.back());
  edit->history_.pop_back();
  const std::size_t longer = std::max(Utf16Units(last.text), Utf16Units(edit->text_));
  edit->text_ = std::move(last.text);
  edit->caret_ = last.caret;
  edit->anchor_ = last.anchor;
  if (edit->undoLimit_ > 0 && longer > edit->undoLimit_) edit->history_.clear();
  components::events::TextEdited(edit->edit_, edit->text_);
}

void SimBackend::TypeText(const std::string& text) {
  for (char c : text) TypeChar(c);
}

void SimBackend::PressDelete() {
  Pump();
  SimEditPeer* edit = FocusedEdit();
  if (edit == nullptr || !edit->enabled_) return;
  Edit(*edit, [edit] {
    if (edit->SelStart() != edit->SelEnd()) {
      edit->Replace(edit->SelStart(), edit->SelEnd(), "");
    } else if (edit->caret_ < edit->text_.size()) {
      std::size_t to = edit->caret_ + 1;
      while (to < edit->text_.size() &&
             (static_cast<unsigned char>(edit->text_[to]) & 0xC0) == 0x80)
        ++to;
      edit->Replace(edit->caret_, to, "");
    }
  });
}

void SimBackend::StepBar(SimTrackBarPeer& bar, std::int32_t delta) {
  const std::int64_t target = std::int64_t{bar.position_} + delta;
  bar.position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(target, bar.min_, bar.max_));
  components::events::Scrolled(bar.bar_, bar.position_);
}

void SimBackend::PressHome() {
  Pump();
  if (SimEditPeer* edit = FocusedEdit()) edit->caret_ = edit->anchor_ = 0;
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_)
    StepBar(*bar, bar->min_ - bar->position_);
}

void SimBackend::PressEnd() {
  Pump();
  if (SimEditPeer* edit = FocusedEdit()) edit->caret_ = edit->anchor_ = edit->text_.size();
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_)
    StepBar(*bar, bar->max_ - bar->position_);
}

void SimBackend::PressLeft() {
  Pump();
  if (SimEditPeer* edit = FocusedEdit()) {
    if (edit->caret_ > 0) --edit->caret_;
    edit->anchor_ = edit->caret_;
  }
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_) StepBar(*bar, -bar->line_);
}

void SimBackend::PressRight() {
  Pump();
  if (SimEditPeer* edit = FocusedEdit()) {
    if (edit->caret_ < edit->text_.size()) ++edit->caret_;
    edit->anchor_ = edit->caret_;
  }
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_) StepBar(*bar, bar->line_);
}

void SimBackend::PressPageUp() {
  Pump();
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_) StepBar(*bar, -bar->page_);
}

void SimBackend::PressPageDown() {
  Pump();
  if (SimTrackBarPeer* bar = FocusedBar(); bar && bar->enabled_) StepBar(*bar, bar->page_);
}

void SimBackend::PressTab(bool shift) {
  Pump();
  if (form_ == nullptr) return;
  components::TWinControl* within = focused_ != nullptr ? focused_->focusable_ : nullptr;
  const SimControlPeer* before = focused_;
  components::events::TabPressed(
      within != nullptr ? *within : components::events::Windowed(form_->form_), !shift);
  // A field that Tab enters has its text selected, as the toolkits' fields do.
  if (focused_ != before) SelectAll();
}

void SimBackend::Paste(const std::string& text) {
  clipboard_ = text;
  Pump();
  SimEditPeer* edit = FocusedEdit();
  if (edit == nullptr || !edit->enabled_) return;
  Edit(*edit, [this, edit] { edit->Replace(edit->SelStart(), edit->SelEnd(), clipboard_); });
}

void SimBackend::SelectAll() {
  if (SimEditPeer* edit = FocusedEdit()) {
    edit->anchor_ = 0;
    edit->caret_ = edit->text_.size();
  }
}

void SimBackend::Click(const std::string& control) {
  Pump();
  SimControlPeer* peer = PeerOf(control);
  if (!peer->Reachable() || peer->focusable_ == nullptr) return;
  const auto alive = peer->life_.Watch();
  if (focused_ != peer) {
    focused_ = peer;
    components::events::FocusEntered(*peer->focusable_);
    if (!alive) return;
  }
  if (auto* button = dynamic_cast<SimButtonPeer*>(peer))
    components::events::Clicked(button->button_);
}

void SimBackend::ClickBesideThumb(const std::string& bar, bool towardMax) {
  Click(bar);
  auto* peer = dynamic_cast<SimTrackBarPeer*>(PeerOf(bar));
  if (peer == nullptr || focused_ != peer) return;
  StepBar(*peer, towardMax ? peer->page_ : -peer->page_);
}

void SimBackend::Drag(const std::string& bar, const std::vector<std::int32_t>& positions) {
  Click(bar);
  auto* peer = dynamic_cast<SimTrackBarPeer*>(PeerOf(bar));
  if (peer == nullptr || focused_ != peer) return;
  const auto alive = peer->life_.Watch();
  for (std::int32_t p : positions) {
    StepBar(*peer, p - peer->position_);
    if (!alive) return;
  }
  // Letting go of the thumb is one more notification, wherever it stands.
  StepBar(*peer, 0);
}

void SimBackend::Expose(const TRect& area) {
  if (form_ == nullptr || form_->minimized_) return;
  Invalidate(area);
  Pump();
}

void SimBackend::Minimize() {
  Pump();
  if (form_ == nullptr) return;
  form_->minimized_ = true;
  components::events::Minimized(form_->form_, true);
}

void SimBackend::Restore() {
  if (form_ == nullptr) return;
  form_->minimized_ = false;
  components::events::Minimized(form_->form_, false);
  InvalidateAll();
  Pump();
}

void SimBackend::ResizeOuter(std::int32_t width, std::int32_t height) {
  Pump();
  if (form_ == nullptr) return;
  const std::int32_t oldWidth = static_cast<std::int32_t>(form_->width_);
  const std::int32_t oldHeight = static_cast<std::int32_t>(form_->height_);
  TRect bounds = form_->bounds_;
  bounds.Right = runtime::WrapAdd(bounds.Left, width);
  bounds.Bottom = runtime::WrapAdd(bounds.Top, height);
  form_->SetBounds(bounds);
  components::events::Resized(form_->form_, width, height);
  if (form_ == nullptr) return;  // the handler freed the form
  // Only the strips that the resize uncovers are repainted.
  const TRect client = form_->ClientRect();
  if (client.Right > oldWidth) Invalidate(TRect{oldWidth, 0, client.Right, client.Bottom});
  if (client.Bottom > oldHeight)
    Invalidate(TRect{0, oldHeight, std::min(oldWidth, client.Right), client.Bottom});
  Pump();
}

void SimBackend::ScrollTo(std::int32_t x, std::int32_t y) {
  if (form_ != nullptr) form_->ScrollTo(x, y);
}

void SimBackend::CloseWindow() {
  Pump();
  if (form_ != nullptr) components::events::CloseRequested(form_->form_);
}

Rgb SimBackend::Pixel(std::int32_t x, std::int32_t y) const {
  return form_ != nullptr ? form_->Get(x, y) : Rgb{};
}
std::int32_t SimBackend::ClientWidth() const {
  return form_ != nullptr ? static_cast<std::int32_t>(form_->width_) : 0;
}
std::int32_t SimBackend::ClientHeight() const {
  return form_ != nullptr ? static_cast<std::int32_t>(form_->height_) : 0;
}
bool SimBackend::WindowVisible() const {
  return form_ != nullptr && form_->visible_;
}
bool SimBackend::Minimized() const {
  return form_ != nullptr && form_->minimized_;
}
bool SimBackend::ScrollBarsShown(bool& horizontal, bool& vertical) const {
  horizontal = vertical = false;
  if (form_ == nullptr) return false;
  horizontal = form_->width_ < form_->extentRight_;
  vertical = form_->height_ < form_->extentBottom_;
  return horizontal || vertical;
}
std::string SimBackend::WindowCaption() const {
  return form_ != nullptr ? form_->text_ : "";
}
std::string SimBackend::FieldText(const std::string& edit) const {
  return PeerOf(edit)->text_;
}
std::string SimBackend::SelectedText(const std::string& edit) const {
  auto* peer = dynamic_cast<SimEditPeer*>(PeerOf(edit));
  if (peer == nullptr) return {};
  return peer->text_.substr(peer->SelStart(), peer->SelEnd() - peer->SelStart());
}
std::int32_t SimBackend::FieldCaret(const std::string& edit) const {
  auto* peer = dynamic_cast<SimEditPeer*>(PeerOf(edit));
  return peer != nullptr ? static_cast<std::int32_t>(peer->caret_) : -1;
}
std::string SimBackend::PeerText(const std::string& control) const {
  return PeerOf(control)->text_;
}
bool SimBackend::PeerEnabled(const std::string& control) const {
  return PeerOf(control)->enabled_;
}
std::int32_t SimBackend::SliderPosition(const std::string& bar) const {
  auto* peer = dynamic_cast<SimTrackBarPeer*>(PeerOf(bar));
  return peer != nullptr ? peer->position_ : -1;
}
Rgb SimBackend::WindowColor() const {
  return form_ != nullptr ? form_->color_ : Rgb{};
}
TRect SimBackend::PeerBounds(const std::string& control) const {
  return PeerOf(control)->bounds_;
}
std::vector<std::string> SimBackend::ControlNames() const {
  std::vector<std::string> names;
  for (const auto& [name, peer] : peers_) names.push_back(name);
  return names;
}
components::Rgb SimBackend::PeerFontColor(const std::string& control) const {
  return PeerOf(control)->fontColor_;
}
std::int32_t SimBackend::FieldMaxLength(const std::string& edit) const {
  auto* peer = dynamic_cast<SimEditPeer*>(PeerOf(edit));
  return peer != nullptr ? peer->maxLength_ : -1;
}
SimBackend::PanelLook SimBackend::PeerPanelLook(const std::string& panel) const {
  auto* peer = dynamic_cast<SimPanelPeer*>(PeerOf(panel));
  if (peer == nullptr) return {};
  return PanelLook{peer->bevel_, peer->bevelWidth_, peer->face_, peer->highlight_, peer->shadow_};
}
SimBackend::SliderLook SimBackend::PeerSliderLook(const std::string& bar) const {
  auto* peer = dynamic_cast<SimTrackBarPeer*>(PeerOf(bar));
  if (peer == nullptr) return {};
  return SliderLook{peer->orientation_, peer->tickStyle_, peer->tickMarks_,
                    peer->frequency_,   peer->line_,      peer->page_};
}
TRect SimBackend::ShownArea() const {
  if (form_ == nullptr) return {};
  const auto x = static_cast<std::int32_t>(form_->scrollX_);
  const auto y = static_cast<std::int32_t>(form_->scrollY_);
  return TRect{x, y, x + static_cast<std::int32_t>(form_->width_),
               y + static_cast<std::int32_t>(form_->height_)};
}
TRect SimBackend::ClientBounds(const std::string& control) const {
  const SimControlPeer* peer = PeerOf(control);
  TRect bounds = peer->bounds_;
  for (const SimControlPeer* p = peer->parent_; p != nullptr && p != form_; p = p->parent_) {
    bounds.Left += p->bounds_.Left;
    bounds.Right += p->bounds_.Left;
    bounds.Top += p->bounds_.Top;
    bounds.Bottom += p->bounds_.Top;
  }
  return bounds;
}
std::string SimBackend::AccessibleName(const std::string& control) const {
  return PeerOf(control)->accessibleName_;
}
std::string SimBackend::Focused() const {
  return focused_ != nullptr ? focused_->name_ : std::string();
}
std::vector<std::pair<std::uint32_t, std::uint64_t>> SimBackend::ActiveTimers() const {
  std::vector<std::pair<std::uint32_t, std::uint64_t>> out;
  for (const SimTimerPeer* t : timers_)
    if (t->active_) out.emplace_back(t->interval_, t->due_);
  return out;
}

}  // namespace sim
