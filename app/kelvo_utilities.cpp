// Program start: the application object, the launcher as main window, the
// message loop.
#include "app/KelvoUUnit.h"
#include "forms/application.h"

int main() {
  forms::Application().Initialize();
  forms::Application().CreateForm(app::frmKelvoU);
  return forms::Application().Run();
}
