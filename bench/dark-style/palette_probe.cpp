// What Qt itself makes of GNOME's colour-scheme setting: the colour scheme
// Qt reports (QStyleHints, from Qt 6.5) and the palette's window colour, at
// start and after the probe sets org.gnome.desktop.interface color-scheme
// to 'prefer-dark'. Ends at the first change of either, or after 10 s.
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QProcess>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QString Scheme() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Light: return "light";
    case Qt::ColorScheme::Dark: return "dark";
    default: return "unknown";
  }
#else
  return "(none before Qt 6.5)";
#endif
}

void Report(const char* when) {
  std::printf("Qt %s: %s: colour scheme %s, palette window %s\n", qVersion(), when,
              qPrintable(Scheme()),
              qPrintable(QGuiApplication::palette().color(QPalette::Window).name()));
  std::fflush(stdout);
}

void ReportChange() {
  Report("after 'prefer-dark'");
  QCoreApplication::quit();
}

// Every widget hears of a new application palette.
class PaletteWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange) ReportChange();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.show();
  PaletteWatch watch;
  window.installEventFilter(&watch);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, &app,
                   ReportChange);
#endif
  QTimer::singleShot(1000, &app, [] {
    Report("at start");
    QProcess::execute("gsettings", {"set", "org.gnome.desktop.interface", "color-scheme",
                                    "prefer-dark"});
  });
  QTimer::singleShot(11000, &app, [] {
    Report("10 s after 'prefer-dark', no change");
    QCoreApplication::quit();
  });
  return app.exec();
}
