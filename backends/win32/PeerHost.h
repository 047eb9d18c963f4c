// What a peer asks of the backend that made it: the module its windows belong to, the loop, the
// application window, the fonts and the scale, and the windows behind the containers (a form's
// or a panel's peer) that the layer names as a control's parent.
#pragma once

#include <windows.h>

#include "components/Backend.h"

namespace win32backend {

class ApplicationWindow;
class DeviceScale;
class FontCache;
class MessageLoop;

class PeerHost {
 public:
  virtual HINSTANCE Instance() const = 0;
  virtual MessageLoop& Loop() = 0;
  virtual ApplicationWindow& Application() = 0;
  virtual FontCache& Fonts() = 0;
  // Between the layer's pixels and the device's, as the scale rule decided at start.
  virtual const DeviceScale& Scale() const = 0;
  // The window behind a form's or panel's peer (the parking window for any other).
  virtual HWND WindowOf(const components::ControlPeer& container) const = 0;
  virtual void AddContainer(const components::ControlPeer& peer, HWND window) = 0;
  virtual void RemoveContainer(const components::ControlPeer& peer) = 0;

 protected:
  ~PeerHost() = default;
};

}  // namespace win32backend
