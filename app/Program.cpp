#include "app/Program.h"

#include "ui/Unit1.h"
#include "vcl/Application.h"
#include "vcl/RunTime.h"

namespace app {

int RunProgram(vcl::Backend& backend) {
  int exitCode = 0;
  {
    vcl::RunTime runtime(backend);
    vcl::Application->Initialize();
    bool created = false;
    try {
      vcl::Application->CreateForm(Form1);
      created = true;
    } catch (const std::exception& e) {
      // Nothing guards the entry: the run-time reports the error and the program ends.
      runtime.ShowUnhandled(e);
      exitCode = 1;
    }
    if (created) vcl::Application->Run();
  }
  // The application object has freed the window with its controls and timer.
  Form1 = nullptr;
  return exitCode;
}

}  // namespace app
