#include "components/Form.h"

#include <algorithm>

#include "components/Application.h"
#include "components/DescriptionReader.h"
#include "components/StoredProperties.h"
#include "runtime/Arithmetic.h"

namespace components {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetParentFont(false);
}

TForm::~TForm() {
  // The controls refer to the window; they go before it, and their peers before its peer.
  DestroyComponents();
  canvas_.Attach(nullptr, nullptr);
}

void TForm::Construct() {
  DescriptionReader(*this, Class()).Read(Description());
  ApplyDensity();
  AdjustAutoSize();
  CreateWindow();
  DoCreate();
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  // An error that leaves OnCreate, of whatever kind, is reported at once; construction goes on.
  Application->Dispatch([this] { OnCreate(this); });
}

void TForm::ApplyDensity() {
  Backend* backend = HostBackend();
  if (!scaled_ || backend == nullptr) return;
  const std::int32_t screenDensity = backend->ScreenPixelsPerInch();
  if (screenDensity != pixelsPerInch_ && !(Font() == DefaultFont())) {
    TFont font = Font();
    // The rescaled height stays within the bound a description's height keeps.
    font.Height = std::clamp(runtime::MulDiv(font.Height, screenDensity, pixelsPerInch_),
                             -kLargestFontHeight, kLargestFontHeight);
    SetFont(font);
  }
  if (textHeight_ <= 0) return;
  const std::int32_t measured = backend->TextExtent(Font(), "0").cy;
  if (measured != textHeight_) ScaleBy(measured, textHeight_);
}

void TForm::ScaleBy(std::int32_t m, std::int32_t d) {
  // The window keeps its outer size; only what is inside it is rescaled.
  for (TControl* child : Controls()) child->ScaleBy(m, d);
}

void TForm::UpdateScrollExtent() {
  if (!peer_) return;
  std::int32_t right = 0, bottom = 0;
  for (const TControl* child : Controls()) {
    if (!child->Visible()) continue;
    right = std::max(right, child->BoundsRect().Right);
    bottom = std::max(bottom, child->BoundsRect().Bottom);
  }
  peer_->SetScrollExtent(right, bottom);
}

void TForm::CreateWindow() {
  // A form that no application owns has no system to make its window.
  Backend* backend = HostBackend();
  if (backend == nullptr) return;
  peer_ = backend->CreateFormPeer(*this);
  InitPeer(*peer_);
  peer_->SetText(caption_);
  peer_->SetColor(color_, ColorToRgb(color_, *backend));
  canvas_.Attach(&peer_->Screen(), backend);
  UpdateScrollExtent();
}

void TForm::CreatePeers(Backend&, ControlPeer&) {
  CreateWindow();
}

void TForm::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  if (peer_) peer_->SetText(caption_);
}

void TForm::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  if (peer_) peer_->SetColor(color_, ColorToRgb(color_, *HostBackend()));
}

void TForm::OuterResized(std::int32_t width, std::int32_t height) {
  StoreBounds(Left(), Top(), width, height);
}

void TForm::Show() {
  if (shown_ || !peer_) return;
  shown_ = true;
  // The controls' windows come with the first show, after OnCreate: their making does not
  // hold up what OnCreate starts (the first tick is due one interval after it).
  if (!controlWindows_) {
    controlWindows_ = true;
    CreateChildPeers(*HostBackend(), *peer_);
  }
  const ShowRequest request = HostBackend()->StartupShowRequest();
  switch (request) {
    case ShowRequest::Maximized:
      windowState_ = shownState_ = TWindowState::wsMaximized;
      break;
    case ShowRequest::MinimizedNoActivate:
      windowState_ = TWindowState::wsMinimized;
      break;
    case ShowRequest::Normal:
      break;
  }
  TWinControl::SetVisible(true);
  peer_->Show(request);
  if (request != ShowRequest::MinimizedNoActivate) Activate();
}

void TForm::Activate() {
  if (activatedOnce_) return;
  activatedOnce_ = true;
  // The first activation focuses the first control in tab order that can take the focus.
  if (activeControl_ == nullptr) SetActiveControl(FindNextControl(nullptr, true));
}

void TForm::Close() {
  if (peer_) peer_->Close();
  shown_ = false;
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

TRect TForm::ClientBounds(const TControl& control) const {
  TRect bounds = control.BoundsRect();
  for (const TWinControl* parent = control.Parent(); parent != nullptr && parent != this;
       parent = parent->Parent()) {
    bounds.Left += parent->Left();
    bounds.Right += parent->Left();
    bounds.Top += parent->Top();
    bounds.Bottom += parent->Top();
  }
  return bounds;
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  activeControl_ = control;
  if (!peer_) return;
  if (control != nullptr && control->Peer() != nullptr) {
    control->Peer()->SetFocus();
    control->FocusedByLayer();
    // A control that the keyboard focus moves to is scrolled into view.
    peer_->ScrollIntoView(ClientBounds(*control));
  } else {
    peer_->ClearFocus();
  }
}

namespace {
void CollectTabOrder(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (TWinControl* child : parent.TabList()) {
    out.push_back(child);
    CollectTabOrder(*child, out);
  }
}
}  // namespace

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> order;
  CollectTabOrder(*this, order);
  std::vector<TWinControl*> candidates;
  for (TWinControl* c : order)
    if (c->TabStop() && c->CanFocus()) candidates.push_back(c);
  if (candidates.empty()) return nullptr;
  // Position of the current control in the full order, so that a control that cannot take the
  // focus itself still has a place to step from.
  auto at = std::find(order.begin(), order.end(), current);
  if (current == nullptr || at == order.end())
    return forward ? candidates.front() : candidates.back();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t i = at - order.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t j = forward ? (i + step) % n : ((i - step) % n + n) % n;
    TWinControl* c = order[static_cast<std::size_t>(j)];
    if (c->TabStop() && c->CanFocus()) return c;
  }
  return nullptr;
}

void TForm::SelectNext(bool forward) {
  if (TWinControl* next = FindNextControl(activeControl_, forward)) SetActiveControl(next);
}

void TForm::PaintArea(const TRect& area, bool erase) {
  if (!Repaints()) return;
  PaintDevice& screen = peer_->Screen();
  if (erase) screen.FillRect(area, ColorToRgb(color_, *HostBackend()));
  struct ClipGuard {
    TCanvas& canvas;
    ~ClipGuard() { canvas.SetClip(nullptr); }
  } guard{canvas_};
  canvas_.SetClip(&area);
  if (OnPaint) OnPaint(this);
}

void TForm::SetMinimized(bool minimized) {
  if (minimized) {
    if (windowState_ != TWindowState::wsMinimized) shownState_ = windowState_;
    windowState_ = TWindowState::wsMinimized;
    return;
  }
  windowState_ =
      shownState_ == TWindowState::wsMaximized ? TWindowState::wsMaximized : TWindowState::wsNormal;
  Activate();
}

namespace {
// Applies one field of the form's font.
template <class Change>
void ChangeFont(TForm& form, Change change) {
  TFont font = form.Font();
  change(font);
  form.SetFont(font);
}
}  // namespace

bool TForm::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TForm> properties{
      {"Caption", [](TForm& c, const PropertyReader& v) { c.SetCaption(v.String()); }},
      {"Color", [](TForm& c, const PropertyReader& v) { c.SetColor(ColorFromProperty(v)); }},
      {"Font.Charset",
       [](TForm& c, const PropertyReader& v) {
         const TFontCharset charset = ReadEnum<TFontCharset>(
             v, {{"DEFAULT_CHARSET", TFontCharset::Default}, {"ANSI_CHARSET", TFontCharset::Ansi}},
             "character set");
         ChangeFont(c, [charset](TFont& font) { font.Charset = charset; });
       }},
      {"Font.Color",
       [](TForm& c, const PropertyReader& v) {
         const TColor color = ColorFromProperty(v);
         ChangeFont(c, [color](TFont& font) { font.Color = color; });
       }},
      {"Font.Height",
       [](TForm& c, const PropertyReader& v) {
         const std::int32_t height = v.Int();
         // Heights beyond this are no font a screen can show; the bound also keeps the height's
         // negation and magnitude within the integer range wherever a backend takes them.
         if (height < -kLargestFontHeight || height > kLargestFontHeight)
           v.Fail("a font height lies within -" + std::to_string(kLargestFontHeight) + " and " +
                  std::to_string(kLargestFontHeight));
         ChangeFont(c, [height](TFont& font) { font.Height = height; });
       }},
      {"Font.Name",
       [](TForm& c, const PropertyReader& v) {
         const std::string& fontName = v.String();
         ChangeFont(c, [&fontName](TFont& font) { font.Name = fontName; });
       }},
      {"Font.Style",
       [](TForm& c, const PropertyReader& v) {
         TFont font = c.Font();
         font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
         for (const std::string& s : v.Set()) {
           if (s == "fsBold") {
             font.Bold = true;
           } else if (s == "fsItalic") {
             font.Italic = true;
           } else if (s == "fsUnderline") {
             font.Underline = true;
           } else if (s == "fsStrikeOut") {
             font.StrikeOut = true;
           } else {
             v.Fail("unknown font style " + s);
           }
         }
         c.SetFont(font);
       }},
      {"OldCreateOrder", [](TForm& c, const PropertyReader& v) { c.oldCreateOrder_ = v.Bool(); }},
      {"OnCreate", [](TForm& c, const PropertyReader& v) { c.OnCreate = v.NotifyHandler(); }},
      {"OnPaint", [](TForm& c, const PropertyReader& v) { c.OnPaint = v.NotifyHandler(); }},
      {"PixelsPerInch", [](TForm& c, const PropertyReader& v) { c.pixelsPerInch_ = v.Int(); }},
      {"TextHeight", [](TForm& c, const PropertyReader& v) { c.textHeight_ = v.Int(); }},
      {"Scaled", [](TForm& c, const PropertyReader& v) { c.scaled_ = v.Bool(); }},
  };
  return properties.Apply(*this, name, value) || TWinControl::ReadProperty(name, value);
}

}  // namespace components
