#include "app/Program.h"

#include "components/Application.h"
#include "components/RunTime.h"
#include "ui/Unit1.h"

namespace app {

int RunProgram(components::Backend& backend) {
  int exitCode = 0;
  {
    components::RunTime runtime(backend);
    components::Application->Initialize();
    bool created = false;
    try {
      components::Application->CreateForm(Form1);
      created = true;
    } catch (const std::exception& e) {
      // Nothing guards the entry: the run-time reports the error and the program ends.
      runtime.ShowUnhandled(e);
      exitCode = 1;
    }
    if (created) components::Application->Run();
  }
  // The application object has freed the window with its controls and timer.
  Form1 = nullptr;
  return exitCode;
}

}  // namespace app
