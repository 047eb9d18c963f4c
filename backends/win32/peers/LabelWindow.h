// A label's peer: a STATIC child window showing its caption on its parent's face.
#pragma once

#include "backends/win32/peers/ChildPeer.h"

namespace win32backend {

class LabelWindow final : public ChildPeer<components::TextPeer> {
 public:
  LabelWindow(PeerHost& backend, components::ControlPeer& parent);

  void SetText(const std::string& text) override;
  HBRUSH Colors(HDC dc, const ParentFace& face) override;
};

}  // namespace win32backend
