// The form's peer: the form's top-level window.
#pragma once

#include <memory>

#include "backends/kit/Containers.h"
#include "backends/qt/window/FormWindow.h"
#include "components/Backend.h"

namespace qtbackend {

class QtFormPeer final : public components::FormPeer {
 public:
  // The widget the form's controls are placed into is found in containers while the peer lives.
  QtFormPeer(components::TForm& form, kit::Containers<QWidget*>& containers);
  ~QtFormPeer() override;

  FormWindow* Window() const { return window_.get(); }

  // ControlPeer: a form's bounds are its outer position and size, frame included.
  void SetBounds(const components::TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetName(const std::string& name) override;
  void SetFont(const components::TFont& font, components::Rgb color) override;
  // The window's own focus, on no control.
  void SetFocus() override { ClearFocus(); }
  void SetAccessibleName(const std::string& name) override;
  // TextPeer: the title bar.
  void SetText(const std::string& text) override;
  // FormPeer
  components::PaintDevice& Screen() override;
  void SetColor(components::TColor color, components::Rgb screen) override;
  void SetScrollExtent(std::int32_t right, std::int32_t bottom) override;
  void Show(components::ShowRequest request) override;
  void ClearFocus() override;
  void ScrollIntoView(const components::TRect& area) override;
  void Close() override;

 private:
  // The top-level window has no Qt parent: the peer is its one owner.
  std::unique_ptr<FormWindow> window_;
  kit::Containers<QWidget*>::Entry container_;
};

}  // namespace qtbackend
