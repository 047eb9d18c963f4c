// How often the window repaints while a driver exposes part of it: the form's paint handler
// counted while this lives, the program's own still run.
#pragma once

#include "components/Form.h"
#include "ui/Unit1.h"

namespace conformance {

class RepaintCount {
 public:
  RepaintCount() : paint_(Form1->OnPaint) {
    Form1->OnPaint = [this](components::TObject* sender) {
      ++count;
      if (paint_) paint_(sender);
    };
  }
  ~RepaintCount() { Form1->OnPaint = paint_; }
  RepaintCount(const RepaintCount&) = delete;
  RepaintCount& operator=(const RepaintCount&) = delete;

  int count = 0;

 private:
  components::TNotifyEvent paint_;
};

}  // namespace conformance
