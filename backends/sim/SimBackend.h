// The simulation backend: a virtual clock in milliseconds, a recorded canvas over a pixel screen,
// scripted user input and recorded message boxes. It runs the real layer and the real program
// exactly and repeatably, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/Backend.h"

namespace sim {

class SimBackend;
class SimControlPeer;
class SimFormPeer;
class SimEditPeer;
class SimTrackBarPeer;
class SimTimerPeer;
template <class Interface>
class SimPeer;

// One call that reached the window's screen, in order.
struct CanvasCall {
  enum class Kind { PenColor, BrushColor, Ellipse, FillRect, Clip, Unclip };
  Kind kind;
  components::TColor color = 0;  // as the program set it (pen, brush)
  components::Rgb screen;        // its screen colour (pen, brush, fill)
  components::TRect rect;        // ellipse box, filled area, clip area
  friend bool operator==(const CanvasCall&, const CanvasCall&) = default;
};

struct RecordedBox {
  components::MessageBoxRequest request;
  std::uint64_t atMs = 0;
};

struct SimConfig {
  std::string executablePath = "orbit";
  components::ShowRequest showRequest = components::ShowRequest::Normal;
  std::int32_t pixelsPerInch = 120;
  // Height of a text in a font; unset: the font's character height scaled by 16/13, which gives
  // 16 for the window's font at 120 pixels per inch.
  std::optional<std::int32_t> textHeight;
  std::int32_t charWidth = 7;
  // The window system's frame around the client area.
  std::int32_t frameLeft = 4, frameTop = 23, frameRight = 4, frameBottom = 4;
  components::Rgb btnFace{240, 240, 240};
  // When set, the system grants only this many timer starts and refuses every later one.
  std::optional<std::uint64_t> grantedTimerStarts;
  // The screen's size: the outer size of a maximised window.
  std::int32_t screenWidth = 1920, screenHeight = 1080;
};

class SimBackend final : public components::Backend {
 public:
  explicit SimBackend(SimConfig config = {});
  ~SimBackend() override;

  // --- The script -----------------------------------------------------------------------------
  // What the "user" does while the message loop runs; RunLoop returns when it ends.
  void SetScript(std::function<void(SimBackend&)> script) { script_ = std::move(script); }
  bool LoopRunning() const { return loopRunning_; }
  bool QuitRequested() const { return quit_; }

  // --- Time -----------------------------------------------------------------------------------
  std::uint64_t Now() const { return nowMs_; }
  // Delivers pending repaints, then every timer tick due within the next ms milliseconds, in time
  // order.
  void Advance(std::uint64_t ms);
  // Runs posted work and delivers pending repaints only.
  void Pump();
  // From now on every request for a system timer is refused (or granted again).
  void RefuseTimers(bool refuse) { refuseTimers_ = refuse; }
  // From now on the system grants this many timer starts in all (unset: every one).
  void GrantTimerStarts(std::optional<std::uint64_t> granted) {
    config_.grantedTimerStarts = granted;
  }
  std::uint64_t TimerStarts() const { return timerStarts_; }

  // --- Input (each goes to the control as a user's action would) ------------------------------
  // A control is named by the name the layer gave its peer (SetName): the simulation knows its
  // controls only through their peers.
  // A typed character to the control with the focus: an edit filters and inserts it, a button
  // takes Space and Enter as a click.
  void TypeChar(char c) { TypeCharacter(static_cast<unsigned char>(c)); }
  // Any character, as a Unicode code point (one beyond 8 bits reaches the key filter as the
  // layer maps it).
  void TypeCharacter(char32_t c);
  void TypeText(const std::string& text);
  void PressBackspace() { TypeChar('\b'); }
  void PressDelete();
  void PressHome();
  void PressEnd();
  void PressLeft();
  void PressRight();
  void PressPageUp();
  void PressPageDown();
  void PressTab(bool shift = false);
  // Ctrl held with a letter key: the simulation's keyboard types the letter's control character,
  // which the field's key filter sees first, as the platform the program was written for does.
  void PressCtrlWith(char letter);
  // The clipboard, as another program puts a text there and reads it.
  void SetClipboard(std::string text) { clipboard_ = std::move(text); }
  const std::string& Clipboard() const { return clipboard_; }
  // A text put on the clipboard and pasted into the focused edit at the caret, replacing the
  // selection, by the field's own paste (its context menu's): not filtered.
  void Paste(const std::string& text);
  void SelectAll();
  // The field's own undo (its context menu's): takes its last change by the user back.
  void Undo();
  // A mouse click on a control: it takes the focus if it can; a button is clicked.
  void Click(const std::string& control);
  // Slider mouse actions: a click beside the thumb (a page step), a drag through positions and its
  // release.
  void ClickBesideThumb(const std::string& bar, bool towardMax);
  void Drag(const std::string& bar, const std::vector<std::int32_t>& positions);
  // Window system actions.
  void Expose(const components::TRect& area);
  void Minimize();
  void Restore();
  void ResizeOuter(std::int32_t width, std::int32_t height);
  // The scroll bars dragged: the client area's scroll position, within its range.
  void ScrollTo(std::int32_t x, std::int32_t y);
  void CloseWindow();

  // --- What can be observed -------------------------------------------------------------------
  const std::vector<CanvasCall>& CanvasLog() const { return canvasLog_; }
  void ClearCanvasLog() { canvasLog_.clear(); }
  const std::vector<RecordedBox>& MessageBoxes() const { return boxes_; }
  // Called as each message box opens, before it is recorded.
  void OnMessageBox(std::function<void(const components::MessageBoxRequest&)> observer) {
    boxObserver_ = std::move(observer);
  }
  components::Rgb Pixel(std::int32_t x, std::int32_t y) const;
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;
  bool WindowVisible() const;
  bool Minimized() const;
  bool ScrollBarsShown(bool& horizontal, bool& vertical) const;
  std::string WindowCaption() const;
  // The text an edit's native field shows, and its caret.
  std::string FieldText(const std::string& edit) const;
  std::int32_t FieldCaret(const std::string& edit) const;
  std::string PeerText(const std::string& control) const;
  bool PeerEnabled(const std::string& control) const;
  std::int32_t SliderPosition(const std::string& bar) const;
  // The screen colour the window's background is erased in.
  components::Rgb WindowColor() const;
  components::TRect PeerBounds(const std::string& control) const;
  // The names of the controls that have peers, in order of name.
  std::vector<std::string> ControlNames() const;
  components::Rgb PeerFontColor(const std::string& control) const;
  std::int32_t FieldMaxLength(const std::string& edit) const;
  struct PanelLook {
    components::TBevelCut bevel = components::TBevelCut::bvNone;
    std::int32_t bevelWidth = 0;
    components::Rgb face, highlight, shadow;
    friend bool operator==(const PanelLook&, const PanelLook&) = default;
  };
  PanelLook PeerPanelLook(const std::string& panel) const;
  struct SliderLook {
    components::TTrackBarOrientation orientation = components::TTrackBarOrientation::trHorizontal;
    components::TTickStyle tickStyle = components::TTickStyle::tsNone;
    components::TTickMark tickMarks = components::TTickMark::tmBottomRight;
    std::int32_t frequency = 0, lineSize = 0, pageSize = 0;
    friend bool operator==(const SliderLook&, const SliderLook&) = default;
  };
  SliderLook PeerSliderLook(const std::string& bar) const;
  // The name of the control the window system has given the focus (empty: the window itself).
  std::string Focused() const;
  // The areas the layer asked the form to scroll into view, oldest first.
  const std::vector<components::TRect>& ScrollRequests() const { return scrollRequests_; }
  // The part of the client area the window shows, in the client area's own coordinates (which
  // scrolling does not move), and a control's bounds in them (through the panels it lies on).
  components::TRect ShownArea() const;
  components::TRect ClientBounds(const std::string& control) const;
  // The name that assistive technology gives a control.
  std::string AccessibleName(const std::string& control) const;
  // The selected part of a field's text, in bytes.
  std::string SelectedText(const std::string& edit) const;
  // Timers counting now, and when each next fires.
  std::vector<std::pair<std::uint32_t, std::uint64_t>> ActiveTimers() const;

  // --- components::Backend
  // ---------------------------------------------------------------------------
  std::string ExecutablePath() override { return config_.executablePath; }
  components::ShowRequest StartupShowRequest() override { return config_.showRequest; }
  std::int32_t ScreenPixelsPerInch() override { return config_.pixelsPerInch; }
  components::TSize TextExtent(const components::TFont& font, const std::string& text) override;
  components::Rgb SystemColor(components::TColor color) override;
  std::unique_ptr<components::FormPeer> CreateFormPeer(components::TForm& form) override;
  std::unique_ptr<components::PanelPeer> CreatePanelPeer(components::TPanel& panel,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateLabelPeer(components::TLabel& label,
                                                        components::ControlPeer& parent) override;
  std::unique_ptr<components::EditPeer> CreateEditPeer(components::TEdit& edit,
                                                       components::ControlPeer& parent) override;
  std::unique_ptr<components::TextPeer> CreateButtonPeer(components::TButton& button,
                                                         components::ControlPeer& parent) override;
  std::unique_ptr<components::TrackBarPeer> CreateTrackBarPeer(
      components::TTrackBar& bar, components::ControlPeer& parent) override;
  std::unique_ptr<components::TimerPeer> CreateTimerPeer(components::TTimer& timer) override;
  void ShowMessageBox(const components::MessageBoxRequest& request) override;
  // Posted work runs at the next Pump, before the pending repaints, at the same virtual time.
  void Post(std::function<void()> work) override { posted_.push_back(std::move(work)); }
  void RunLoop() override;
  void QuitLoop() override { quit_ = true; }

 private:
  friend class SimControlPeer;
  friend class SimFormPeer;
  friend class SimEditPeer;
  friend class SimTrackBarPeer;
  friend class SimTimerPeer;
  template <class>
  friend class SimPeer;

  SimControlPeer* PeerOf(const std::string& control) const;
  // The simulation's own peer behind a parent the layer hands back.
  SimControlPeer* ParentOf(const components::ControlPeer& parent) const;
  SimEditPeer* FocusedEdit() const;
  SimTrackBarPeer* FocusedBar() const;
  void InvalidateAll();
  void Invalidate(const components::TRect& area);
  void StepBar(SimTrackBarPeer& bar, std::int32_t delta);
  // A change of the focused field by the user, made by change: kept in the field's undo history
  // and reported.
  void Edit(SimEditPeer& edit, const std::function<void()>& change);
  // What a control character that the key filter let through does in the field.
  void Act(SimEditPeer& edit, char32_t control);

  SimConfig config_;
  std::function<void(SimBackend&)> script_;
  bool loopRunning_ = false;
  bool quit_ = false;
  std::uint64_t nowMs_ = 0;
  bool refuseTimers_ = false;
  std::uint64_t timerStarts_ = 0;
  std::uint64_t timerSeq_ = 0;
  std::vector<SimTimerPeer*> timers_;
  // The peers by the names the layer gave them.
  std::map<std::string, SimControlPeer*> peers_;
  std::map<const components::ControlPeer*, SimControlPeer*> byPeer_;
  SimFormPeer* form_ = nullptr;
  SimControlPeer* focused_ = nullptr;
  std::vector<components::TRect> pendingPaints_;
  std::vector<std::function<void()>> posted_;
  std::vector<CanvasCall> canvasLog_;
  std::vector<components::TRect> scrollRequests_;
  std::string clipboard_;
  std::vector<RecordedBox> boxes_;
  std::function<void(const components::MessageBoxRequest&)> boxObserver_;
};

}  // namespace sim
