// A form: a top-level window built from a window description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "components/Controls.h"
#include "components/FormClass.h"

namespace components {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window. Left, Top, Width and Height are its outer bounds, frame included.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // Reads the class's description into the form, applies the density step, makes the window
  // (hidden) and raises OnCreate. An error that leaves OnCreate is reported and construction
  // goes on; any other error leaves this call.
  void Construct();

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  std::int32_t PixelsPerInch() const { return pixelsPerInch_; }
  std::int32_t TextHeight() const { return textHeight_; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  bool Scaled() const { return scaled_; }
  TWindowState WindowState() const { return windowState_; }
  TCanvas* Canvas() { return &canvas_; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnPaint;

  // The first show makes the controls' windows.
  void Show();
  void Close();
  bool IsShown() const { return shown_; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // The user moved the focus to a control; the window system has already done so.
  void NoteFocus(TWinControl* control) { activeControl_ = control; }
  // Moves the focus to a control of this form; nullptr leaves it on the window itself.
  void SetActiveControl(TWinControl* control);
  // The next (or previous) control in tab order that can take the focus, wrapping around.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;
  void SelectNext(bool forward);

  // The window system's repaint of part of the client area, which draws only while the window
  // is there to draw on and not minimised.
  bool Repaints() const { return windowState_ != TWindowState::wsMinimized && peer_ != nullptr; }
  void PaintArea(const TRect& area, bool erase);
  void SetMinimized(bool minimized);
  void OuterResized(std::int32_t width, std::int32_t height);

  TForm* ParentForm() override { return this; }
  void ControlPlaced() override { UpdateScrollExtent(); }
  void ScaleBy(std::int32_t m, std::int32_t d) override;
  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  bool HoldsControls() const override { return true; }
  FormPeer* WindowPeer() const { return peer_.get(); }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 protected:
  // The embedded description of the form class and its table of fields and handlers.
  virtual std::string_view Description() const = 0;
  virtual const FormClass& Class() const = 0;

 private:
  friend class DescriptionReader;
  void CreateWindow();
  void Activate();
  // A control's bounds in the client area's coordinates, through the panels it lies on.
  TRect ClientBounds(const TControl& control) const;
  void ApplyDensity();
  void UpdateScrollExtent();
  void DoCreate();

  std::string caption_;
  TColor color_ = clBtnFace;
  std::int32_t pixelsPerInch_ = 96;
  std::int32_t textHeight_ = 0;
  bool oldCreateOrder_ = false;
  bool scaled_ = true;
  bool shown_ = false;
  bool controlWindows_ = false;  // the controls' peers, made at the first show
  bool activatedOnce_ = false;
  TWindowState shownState_ = TWindowState::wsNormal;
  TWindowState windowState_ = TWindowState::wsNormal;
  TWinControl* activeControl_ = nullptr;
  TCanvas canvas_;
  std::unique_ptr<FormPeer> peer_;
};

}  // namespace components
