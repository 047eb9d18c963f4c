// Controls: position, size, visibility, enabled state, font, parent, keyboard focus, tab order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/Backend.h"
#include "components/Component.h"
#include "components/Graphics.h"

namespace components {

class TWinControl;
class TForm;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner) : TComponent(owner) {}
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control onto another window's list of controls (a windowed one onto its tab order
  // too).
  virtual void SetParent(TWinControl* parent);

  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void SetLeft(std::int32_t v) { SetBounds(v, top_, width_, height_); }
  void SetTop(std::int32_t v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(std::int32_t v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(std::int32_t v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height);
  TRect BoundsRect() const;

  bool Visible() const { return visible_; }
  // A hidden control leaves the window's scroll extent; a hidden windowed control gives up the
  // focus, as a disabled one does.
  virtual void SetVisible(bool value);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);

  // The window's font when ParentFont is set, else its own.
  const TFont& Font() const;
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  void SetFont(const TFont& font);

  // The form that holds this control (itself for a form).
  virtual TForm* ParentForm();

  // Rescales position and size by m / d, each edge rounded to the nearest integer.
  virtual void ScaleBy(std::int32_t m, std::int32_t d);
  // Creates the native side of this control (and its children) under the parent's peer.
  virtual void CreatePeers(Backend& backend, ControlPeer& parentPeer) = 0;
  virtual ControlPeer* Peer() const = 0;
  // The font of the window or of this control changed.
  virtual void FontChanged();
  // With AutoSize, fits the control's size to what it shows (a label's caption, a field's font);
  // a window does so for the controls on it.
  virtual void AdjustAutoSize() {}
  // Whether assistive technology names the control by the label above it (NameControlsByLabels),
  // and the caption with which a label names the controls below it (nullptr: not a label).
  virtual bool NamedByLabel() const { return false; }
  virtual const std::string* NamingCaption() const { return nullptr; }

  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 protected:
  // Pushes every property to a freshly made peer.
  void InitPeer(ControlPeer& peer);
  void PushFont(ControlPeer& peer);
  // Takes bounds that the window system has already applied, without pushing them back.
  void StoreBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  std::int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  TFont font_ = DefaultFont();
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  ~TWinControl() override;

  const std::vector<TControl*>& Controls() const { return controls_; }
  // Windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tabList_; }
  std::int32_t TabOrder() const;
  void SetTabOrder(std::int32_t order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }

  // Enabled and visible, and so are all its parents.
  bool CanFocus() const;
  // Whether controls can lie on this one (a form, a panel).
  virtual bool HoldsControls() const { return false; }
  bool Focused() const;
  void SetFocus();
  // The layer has just moved the keyboard focus here itself (Tab, Shift+Tab, the form's first
  // activation, SetFocus), not the user's click: what the control does then (an edit field selects
  // its text).
  virtual void FocusedByLayer() {}
  void SetEnabled(bool value) override;
  void SetVisible(bool value) override;
  void SetParent(TWinControl* parent) override;
  // A control on this window moved, changed its size or showed or hid.
  virtual void ControlPlaced() {}

  void ScaleBy(std::int32_t m, std::int32_t d) override;
  void FontChanged() override;
  void AdjustAutoSize() override;
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 protected:
  void CreateChildPeers(Backend& backend, ControlPeer& ownPeer);

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  // Moves the window's focus away when it is on this control or inside it.
  void GiveUpFocus();
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
};

}  // namespace components
