// The program on the real window: the Qt backend under the program's own entry steps.
#include "app/Program.h"
#include "backends/qt/QtBackend.h"

int main(int argc, char** argv) {
  auto backend = qtbackend::CreateBackend(argc, argv);
  return app::RunProgram(*backend);
}
