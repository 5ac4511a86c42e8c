// The conversion window's click in-process (Qt's offscreen platform), each
// case beside the same on the minimal window laid out alike, so the ratio is
// visible: the click handler through the forms layer and the conversion to
// the field's new text, and a whole click (mouse press and release through
// the toolkit) until the field is repainted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include "forms/application.h"
#include "forms/testing.h"
#include "metric/dmcc.h"
#include "minimal_conversion.h"

namespace {

// Runs click(there) once per iteration, there and back in turn, so every
// click changes the field's text.
template <class Click>
void ClickInTurn(benchmark::State& state, Click click) {
  bool there = true;
  for (auto _ : state) {
    click(there);
    there = !there;
  }
}

void BM_ConversionHandlerToSetText(benchmark::State& state) {
  metric::TfrmDMCC form(nullptr);
  form.Show();
  form.edFrom->SetText("1");
  ClickInTurn(state, [&form](bool there) { (there ? form.BitBtn1 : form.BitBtn2)->Click(); });
}
BENCHMARK(BM_ConversionHandlerToSetText);

void BM_MinimalHandlerToSetText(benchmark::State& state) {
  const MinimalConversionWindow made = MakeMinimalConversionWindow();
  made.window->show();
  made.field->setText("1");
  ClickInTurn(state, [&made](bool there) { (there ? made.inToMm : made.mmToIn)->click(); });
}
BENCHMARK(BM_MinimalHandlerToSetText);

// The mouse press and release go through the toolkit; the posted repaints
// are done before the next click.
void BM_ConversionClickRepainted(benchmark::State& state) {
  metric::TfrmDMCC form(nullptr);
  form.Show();
  form.edFrom->SetText("1");
  forms::testing::ProcessEvents();
  ClickInTurn(state, [&form](bool there) {
    forms::testing::Click(there ? *form.BitBtn1 : *form.BitBtn2);  // and processes the events
  });
}
BENCHMARK(BM_ConversionClickRepainted);

void BM_MinimalClickRepainted(benchmark::State& state) {
  const MinimalConversionWindow made = MakeMinimalConversionWindow();
  made.window->show();
  made.field->setText("1");
  QCoreApplication::processEvents();
  ClickInTurn(state, [&made](bool there) {
    QPushButton* button = there ? made.inToMm : made.mmToIn;
    QTest::mouseClick(made.window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      button->mapTo(made.window.get(), button->rect().center()));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  });
}
BENCHMARK(BM_MinimalClickRepainted);

}  // namespace

int main(int argc, char** argv) {
  forms::Application().Initialize();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::Application().Finalize();
  return 0;
}
