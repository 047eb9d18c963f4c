// The suite's driver on the simulation: the program runs inside the simulation's script, on its
// virtual clock; the simulation's own input and window system actions are the user's.
#include <memory>
#include <stdexcept>

#include "Driver.h"
#include "app/Program.h"
#include "backends/kit/ControlCharacters.h"
#include "backends/sim/SimBackend.h"

namespace conformance {
namespace {

// Run builds the simulated backend and starts the program on it; the suite's steps run inside that
// call and reach the simulation through the other methods, which mostly forward to sim_. Those
// that use sim_ need Run to have been entered first, since the pointer is null until then. The
// backend outlives Run and is replaced by the next one.
class SimDriver final : public Driver {
 public:
  std::string Name() const override { return "sim"; }
  // The text is more than a report: Press, FromContextMenu and SetTextFromOutside dereference it
  // as the message of what they throw. ClipboardCommands and TextFromOutside must therefore keep
  // returning a reason while those methods refuse.
  std::optional<std::string> Cannot(Ability ability) const override {
    switch (ability) {
      case Ability::ClipboardCommands:
        return "the simulation's field has no context menu nor clipboard keys of its own, only "
               "its paste and select-all";
      case Ability::TextView:
        return "the simulation's field holds its whole text";
      case Ability::TextAsCharacters:
        return "the simulation's field holds the program's bytes as they are";
      case Ability::TextFromOutside:
        return "the simulation has no other program to set the field's text";
      case Ability::PlatformAccessibility:
        return "the simulation has no accessibility of its own, only the names the program gives";
      case Ability::ReadPixels:
      case Ability::Expose:
      case Ability::Minimize:
        return std::nullopt;
    }
    // Reached only by a value no case names. With no default case, a compiler that warns of
    // unhandled enumerators can point at an ability added later.
    return std::nullopt;
  }

  int Run(const Launch& launch, const std::function<void()>& steps) override {
    sim::SimConfig config;
    config.showRequest = launch.show;
    config.grantedTimerStarts = launch.grantedTimerStarts;
    sim_ = std::make_unique<sim::SimBackend>(config);
    // The count is per run. inspect_ is left as it was, so a handler set before Run also sees the
    // boxes of the program's start.
    boxes_ = 0;
    sim_->OnMessageBox([this](const components::MessageBoxRequest& request) {
      // The simulation's box is open while this runs: what inspect does happens behind it.
      ++boxes_;
      // PressButton accepts a press only while this is set, which is for the length of the
      // inspect_ call.
      boxOpen_ = true;
      const MessageBoxView view{request.text, request.caption, {request.button}, request.icon};
      if (inspect_) inspect_(view);
      boxOpen_ = false;
    });
    // steps is held by reference, so the script may run only while this call of Run is on the
    // stack.
    sim_->SetScript([&steps](sim::SimBackend& s) {
      steps();
      // Steps that leave the window open get it closed here; steps that closed it themselves cause
      // no second close.
      if (s.WindowVisible()) s.CloseWindow();
    });
    return app::RunProgram(*sim_);
  }
  void RefuseTimers(bool refuse) override { sim_->RefuseTimers(refuse); }

  void Type(char32_t character) override { sim_->TypeCharacter(character); }
  void Paste(const std::string& text) override { sim_->Paste(text); }
  void Press(Key key) override {
    switch (key) {
      case Key::Backspace:
        sim_->PressBackspace();
        break;
      case Key::Delete:
        sim_->PressDelete();
        break;
      case Key::Home:
        sim_->PressHome();
        break;
      case Key::End:
        sim_->PressEnd();
        break;
      case Key::Left:
        sim_->PressLeft();
        break;
      case Key::Right:
        sim_->PressRight();
        break;
      case Key::PageUp:
        sim_->PressPageUp();
        break;
      case Key::PageDown:
        sim_->PressPageDown();
        break;
      case Key::Tab:
        sim_->PressTab(false);
        break;
      case Key::ShiftTab:
        sim_->PressTab(true);
        break;
      // Enter, Escape and Space go in as the characters they type, 13, 27 and 32, where the other
      // keys have actions of their own.
      case Key::Enter:
        sim_->TypeChar('\r');
        break;
      case Key::Escape:
        sim_->TypeChar('\x1b');
        break;
      case Key::Space:
        sim_->TypeChar(' ');
        break;
      case Key::SelectAll:
        sim_->SelectAll();
        break;
      case Key::Undo:
        sim_->Undo();
        break;
      case Key::ShiftInsert:
      case Key::CtrlInsert:
      case Key::ShiftDelete:
        throw std::logic_error(*Cannot(Ability::ClipboardCommands));
    }
  }
  void PressCtrlWith(char letter) override { sim_->PressCtrlWith(letter); }
  // The simulation's keyboard types as the platform the program was written for: Ctrl with a
  // letter types its control character.
  std::optional<char32_t> TypedWithCtrl(char letter) const override {
    // For 'v' this is 0x16, the control character of Ctrl+V.
    return kit::ControlCharacterOf(letter);
  }
  void SetClipboard(const std::string& text) override { sim_->SetClipboard(text); }
  std::string Clipboard() override { return sim_->Clipboard(); }
  void Click(const std::string& control) override { sim_->Click(control); }
  void FromContextMenu(const std::string&, MenuItem) override {
    throw std::logic_error(*Cannot(Ability::ClipboardCommands));
  }
  OutsideAnswer SetTextFromOutside(const std::string&, const std::string&) override {
    throw std::logic_error(*Cannot(Ability::TextFromOutside));
  }

  std::string Text(const std::string& control) override { return sim_->PeerText(control); }
  // The same source as Text, as the field has no separate view that could show something else.
  std::string ControlText(const std::string& control) override { return sim_->PeerText(control); }
  std::int32_t SliderPosition(const std::string& control) override {
    return sim_->SliderPosition(control);
  }
  bool Enabled(const std::string& control) override { return sim_->PeerEnabled(control); }
  std::string Focused() override { return sim_->Focused(); }
  std::string Caption() override { return sim_->WindowCaption(); }
  std::string AccessibleName(const std::string& control) override {
    return sim_->AccessibleName(control);
  }
  // The simulation's field holds its whole text.
  std::string AccessibleText(const std::string& control) override {
    return sim_->PeerText(control);
  }
  components::TRect ClientBounds(const std::string& control) override {
    return sim_->ClientBounds(control);
  }
  components::TRect ShownArea() override { return sim_->ShownArea(); }
  Picture DrawingArea() override {
    Picture picture;
    picture.width = sim_->ClientWidth();
    picture.height = sim_->ClientHeight();
    // Each factor is widened before multiplying, so the product is not computed in 32 bits.
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    // Row by row from the top: pixel (x, y) lands at index y * width + x, so in a picture 100 wide
    // (3, 2) is at 203.
    for (std::int32_t y = 0; y < picture.height; ++y)
      for (std::int32_t x = 0; x < picture.width; ++x) picture.pixels.push_back(sim_->Pixel(x, y));
    return picture;
  }
  double DevicePixelRatio() override { return 1.0; }
  components::Rgb WindowColor() override { return sim_->WindowColor(); }

  std::uint64_t Now() override { return sim_->Now(); }
  bool VirtualTime() const override { return true; }
  void Advance(std::uint64_t ms) override { sim_->Advance(ms); }
  // Handles pending work first, then moves the clock a millisecond at a time. done is asked before
  // the limit is checked, so with atMostMs 2 it is asked at 0, 1 and 2 ms before false is
  // returned, and with 0 it is asked once.
  bool WaitUntil(const std::function<bool()>& done, std::uint64_t atMostMs) override {
    sim_->Pump();
    for (std::uint64_t waited = 0; !done(); ++waited) {
      if (waited >= atMostMs) return false;
      sim_->Advance(1);
    }
    return true;
  }

  void Expose(const components::TRect& area) override { sim_->Expose(area); }
  void Minimize() override { sim_->Minimize(); }
  void Restore() override { sim_->Restore(); }
  bool Minimized() override { return sim_->Minimized(); }
  void Resize(std::int32_t outerWidth, std::int32_t outerHeight) override {
    sim_->ResizeOuter(outerWidth, outerHeight);
  }
  void ScrollToStart() override { sim_->ScrollTo(0, 0); }
  void Close() override { sim_->CloseWindow(); }

  void OnMessageBox(std::function<void(const MessageBoxView&)> inspect) override {
    // Read anew at each box, so a replacement takes effect from the next one; an empty function
    // leaves boxes counted but not inspected.
    inspect_ = std::move(inspect);
  }
  // Only checks that the press is possible. The box ends when the handler set in Run returns,
  // whether or not a button was pressed.
  void PressButton(const std::string& button) override {
    if (!boxOpen_) throw std::logic_error("no message box is open");
    // The simulation's boxes have one button, OK; another name is no button of the box.
    if (button != "OK") throw std::logic_error("the box has no button " + button);
  }
  int MessageBoxesShown() override { return boxes_; }

 private:
  std::unique_ptr<sim::SimBackend> sim_;
  std::function<void(const MessageBoxView&)> inspect_;
  int boxes_ = 0;
  bool boxOpen_ = false;
};

}  // namespace

// The Windows driver's file defines this same function, so a test program links just one of the
// two.
std::unique_ptr<Driver> MakeDriver() {
  return std::make_unique<SimDriver>();
}

}  // namespace conformance
