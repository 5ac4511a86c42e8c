// The yardstick for click-to-result figures: the smallest Qt Widgets window
// laid out like the conversion window (same title, label, field and 24
// buttons at the same places, the same fonts), whose buttons convert the
// field's number with the toolkit's own double reading and writing.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

struct MinimalConversionWindow {
  std::unique_ptr<QWidget> window;
  QLineEdit* field = nullptr;
  QPushButton* inToMm = nullptr;  // the first row's first two buttons
  QPushButton* mmToIn = nullptr;
};

inline MinimalConversionWindow MakeMinimalConversionWindow() {
  QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  MinimalConversionWindow made{std::make_unique<QWidget>()};
  QWidget* window = made.window.get();
  window->setFont(font);
  window->setWindowTitle("Kelvo Desktop Metric Conversion Calculator 1.0");
  window->resize(521, 321);
  auto* label = new QLabel(
      "Input value you need to convert and press button with converting direction", window);
  font.setPixelSize(12);
  font.setBold(true);
  label->setFont(font);
  label->setGeometry(47, 5, 426, 13);
  made.field = new QLineEdit(window);
  made.field->setGeometry(156, 35, 209, 21);
  for (int i = 0; i < 24; ++i) {
    const bool multiply = i % 2 == 0;
    auto* button = new QPushButton(multiply ? "in to mm" : "mm to in", window);
    button->setAutoDefault(true);
    button->setGeometry(37 + 119 * (i % 4), 77 + 40 * (i / 4), 90, 25);
    QObject::connect(button, &QPushButton::clicked, [field = made.field, multiply] {
      bool ok = false;
      const double value = field->text().toDouble(&ok);
      if (ok) field->setText(QString::number(multiply ? value * 25.4 : value / 25.4, 'g', 15));
    });
    if (i == 0) made.inToMm = button;
    if (i == 1) made.mmToIn = button;
  }
  return made;
}
