// The conversion window as built, checked against what it must do rather
// than against its layout file: each button names and performs the
// conversion of its Tag, the native controls sit where the components are,
// Tab follows the reading order, and the window opens as designed.
#include <set>

#include "conversion_window_fixture.h"
#include "layout_checks.h"
#include "metric/conversion.h"

namespace {

using forms::testing::VisibleText;

// Every button of the window, in creation order.
std::vector<forms::TBitBtn*> ButtonsOf(const forms::TForm& window) {
  std::vector<forms::TBitBtn*> buttons;
  for (int i = 0; i < window.ComponentCount(); ++i) {
    if (auto* button = dynamic_cast<forms::TBitBtn*>(window.Components(i))) buttons.push_back(button);
  }
  return buttons;
}

using ConversionLayoutTest = metric_test::DmccTest;

TEST_F(ConversionLayoutTest, EveryDirectionHasOneButtonThatNamesAndPerformsIt) {
  const std::vector<forms::TBitBtn*> buttons = ButtonsOf(*window);
  ASSERT_EQ(buttons.size(), static_cast<std::size_t>(metric::kDirectionCount));
  std::set<int> tags;
  for (forms::TBitBtn* button : buttons) {
    SCOPED_TRACE(button->Name());
    const int tag = static_cast<int>(button->Tag());
    ASSERT_GE(tag, 0);
    ASSERT_LT(tag, metric::kDirectionCount);
    tags.insert(tag);
    EXPECT_EQ(VisibleText(*button), metric::DirectionCaption(tag));
    window->edFrom->SetText("");
    forms::testing::TypeText(*window->edFrom, "3");
    forms::testing::Click(*button);
    EXPECT_EQ(VisibleText(*window->edFrom),
              metric::ConvertText("3", static_cast<std::uint8_t>(tag), forms::Application().FormatSettings()));
  }
  EXPECT_EQ(tags.size(), buttons.size());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(ConversionLayoutTest, NativeControlsSitWhereTheComponentsAreAndTabReadsInOrder) {
  gui::ExpectNativeBoundsAsComponents(*window);
  const std::vector<std::string> stops = gui::TabStopsInReadingOrder(*window);
  EXPECT_EQ(stops.size(), 25u);  // the field and every button
  EXPECT_EQ(gui::TabCycle(*window), gui::TabRound(*window, stops));
}

TEST_F(ConversionLayoutTest, OpensResizableWithoutMaximizeWithAnEmptyFocusedField) {
  EXPECT_EQ(VisibleText(*window), "Kelvo Desktop Metric Conversion Calculator 1.0");
  gui::ExpectTitleBarWithoutMaximize(*window, true);
  EXPECT_EQ(VisibleText(*window->edFrom), "");
  EXPECT_EQ(forms::testing::FocusedControl(), window->edFrom);
  // The label above the field shows its whole caption on one line.
  EXPECT_EQ(VisibleText(*window->Label1),
            "Input value you need to convert and press button with converting direction");
  EXPECT_LE(window->Label1->Top() + window->Label1->Height(), window->edFrom->Top());
}

}  // namespace
