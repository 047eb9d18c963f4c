// What a peer asks of the backend that made it: the module its windows belong to, the loop, the
// application window, the fonts and the scale, and the windows behind the containers (a form's
// or a panel's peer) that the layer names as a control's parent.
#pragma once

#include <windows.h>

#include "backends/kit/Containers.h"
#include "components/Backend.h"

namespace kit {
class DeviceScale;
}

namespace win32backend {

class ApplicationWindow;
class FontCache;
class MessageLoop;

class PeerHost {
 public:
  virtual HINSTANCE Instance() const = 0;
  virtual MessageLoop& Loop() = 0;
  virtual ApplicationWindow& Application() = 0;
  virtual FontCache& Fonts() = 0;
  // Between the layer's pixels and the device's, as the scale rule decided at start.
  virtual const kit::DeviceScale& Scale() const = 0;
  // The windows behind the forms' and panels' peers, each held by its peer's entry.
  virtual kit::Containers<HWND>& Containers() = 0;
  // The window behind a form's or panel's peer (the parking window for any other).
  virtual HWND WindowOf(const components::ControlPeer& container) const = 0;

 protected:
  ~PeerHost() = default;
};

}  // namespace win32backend
