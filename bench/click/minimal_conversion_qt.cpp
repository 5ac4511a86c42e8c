// The minimal conversion window as a program of its own, for bench/click.sh.
#include <QApplication>

#include "minimal_conversion.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const MinimalConversionWindow made = MakeMinimalConversionWindow();
  made.window->show();
  return app.exec();
}
