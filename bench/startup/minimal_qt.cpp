// The yardstick for start-up figures: the smallest Qt Widgets program that
// shows one window with four buttons.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(206, 195);
  const char* captions[] = {"One", "Two", "Three", "Exit"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(captions[i], &window);
    button->setGeometry(10, 24 + 40 * i, 190, 25);
  }
  window.show();
  return app.exec();
}
