// Forms (top-level windows built from a window description) and the application object.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

namespace vcl {

class TForm;

// What a form class tells the description reader: its fields for components and its handlers,
// each by name.
class FormClass {
 public:
  virtual ~FormClass() = default;
  // Sets the field of that name to the component; false if the class has no such field. Raises
  // EReadError when the field holds another class of component.
  virtual bool SetField(TForm& form, const std::string& name, TComponent* component) const = 0;
  virtual std::optional<TNotifyEvent> NotifyHandler(TForm& form, const std::string& name) const = 0;
  virtual std::optional<TKeyPressEvent> KeyPressHandler(TForm& form,
                                                        const std::string& name) const = 0;
};

// The table of one form class F, filled with Field(...) and Handler(...) calls.
template <class F>
class FormClassTable final : public FormClass {
 public:
  using NotifyMethod = void (F::*)(TObject*);
  using KeyPressMethod = void (F::*)(TObject*, char&);

  template <class C>
  FormClassTable& Field(const std::string& name, C* F::*member) {
    fields_[name] = [member, name](F& form, TComponent* component) {
      C* typed = dynamic_cast<C*>(component);
      if (typed == nullptr)
        throw EReadError("Field " + name + " of class " + form.ClassName() + " does not hold a " +
                         component->ClassName());
      form.*member = typed;
    };
    return *this;
  }
  FormClassTable& Handler(const std::string& name, NotifyMethod method) {
    notify_[name] = method;
    return *this;
  }
  FormClassTable& Handler(const std::string& name, KeyPressMethod method) {
    keyPress_[name] = method;
    return *this;
  }

  bool SetField(TForm& form, const std::string& name, TComponent* component) const override {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    it->second(static_cast<F&>(form), component);
    return true;
  }
  std::optional<TNotifyEvent> NotifyHandler(TForm& form, const std::string& name) const override {
    auto it = notify_.find(name);
    if (it == notify_.end()) return std::nullopt;
    F* self = &static_cast<F&>(form);
    NotifyMethod method = it->second;
    return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
  }
  std::optional<TKeyPressEvent> KeyPressHandler(TForm& form,
                                                const std::string& name) const override {
    auto it = keyPress_.find(name);
    if (it == keyPress_.end()) return std::nullopt;
    F* self = &static_cast<F&>(form);
    KeyPressMethod method = it->second;
    return TKeyPressEvent(
        [self, method](TObject* sender, char& key) { (self->*method)(sender, key); });
  }

 private:
  std::map<std::string, std::function<void(F&, TComponent*)>> fields_;
  std::map<std::string, NotifyMethod> notify_;
  std::map<std::string, KeyPressMethod> keyPress_;
};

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

  // The window system's repaint of part of the client area.
  void PaintArea(const TRect& area, bool erase);
  void SetMinimized(bool minimized);
  void OuterResized(std::int32_t width, std::int32_t height);

  void ScaleBy(std::int32_t m, std::int32_t d) override;
  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  FormPeer* WindowPeer() const { return peer_.get(); }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 protected:
  // The embedded description of the form class and its table of fields and handlers.
  virtual std::string_view Description() const = 0;
  virtual const FormClass& Class() const = 0;

 private:
  friend class DescriptionReader;
  friend class TControl;
  void CreateWindow();
  void Activate();
  void ApplyDensity();
  void AdjustAutoSizes(TWinControl& parent);
  void UpdateScrollExtent();
  void DoCreate();

  std::string caption_;
  TColor color_ = clBtnFace;
  std::int32_t pixelsPerInch_ = 96;
  std::int32_t textHeight_ = 0;
  bool oldCreateOrder_ = false;
  bool scaled_ = true;
  bool shown_ = false;
  bool activatedOnce_ = false;
  TWindowState shownState_ = TWindowState::wsNormal;
  TWindowState windowState_ = TWindowState::wsNormal;
  TWinControl* activeControl_ = nullptr;
  TCanvas canvas_;
  std::unique_ptr<FormPeer> peer_;
};

// The application object: owns the forms, runs the message loop, reports errors.
class TApplication : public TComponent {
 public:
  explicit TApplication(Backend& backend);
  ~TApplication() override;
  const char* ClassName() const override { return "TApplication"; }

  Backend& GetBackend() const { return backend_; }
  Backend* HostBackend() const override { return &backend_; }
  void Initialize() {}

  // Allocates a form of class T, stores it in reference before its construction begins, then
  // constructs it. The first form created is the main window. If construction fails the
  // reference is cleared and the error leaves this call.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    try {
      form->Construct();
    } catch (...) {
      reference = nullptr;
      delete form;
      throw;
    }
    if (mainForm_ == nullptr) mainForm_ = form;
  }

  TForm* MainForm() const { return mainForm_; }
  // Shows the main window as the launcher asked and runs the message loop until it closes.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  const std::string& Title() const { return title_; }

  // The one dispatch point: runs a handler call from the backend; an error that leaves it goes to
  // the default error report and the call returns normally (with fallback for a result).
  template <class Fn, class R = std::invoke_result_t<Fn>>
  R Dispatch(Fn&& fn, R fallback = R()) {
    try {
      return fn();
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      HandleException(Exception("Unknown error"));
    }
    return fallback;
  }
  template <class Fn>
  requires std::is_void_v<std::invoke_result_t<Fn>>
  void Dispatch(Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      HandleException(e);
    } catch (...) {
      HandleException(Exception("Unknown error"));
    }
  }

  // Dispatch for a call during which no modal box may open (a repaint, a tick): an error report
  // it raises is posted to the loop and opens once the call has returned there.
  template <class Fn>
  void DispatchDeferringReports(Fn&& fn) {
    ++deferringReports_;
    Dispatch(std::forward<Fn>(fn));
    --deferringReports_;
  }

  // The default error report: the message with the full-stop rule, under the title, one OK
  // button, the stop icon.
  void HandleException(const std::exception& e);

 private:
  Backend& backend_;
  int deferringReports_ = 0;
  TForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
};

extern TApplication* Application;

// The title for an executable: its file name without folder and from the first period on, every
// character after the first in lower case.
std::string TitleFromExecutable(const std::string& path);
// A full stop is appended when the last character sorts after the full stop.
std::string WithFullStop(const std::string& message);

// The program's run-time: fixes the floating-point state, creates the application object, and
// finalises both in reverse order.
class RunTime {
 public:
  explicit RunTime(Backend& backend);
  ~RunTime();
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  // The report of an error that left the program's entry: "Application Error".
  void ShowUnhandled(const std::exception& e);

 private:
  Backend& backend_;
  std::unique_ptr<TApplication> application_;
};

}  // namespace vcl
