// The edits' answers to a screen reader's text questions: every boundary
// kind at every offset of a filled and an empty field, each asked under a
// watchdog, so that a question that loops fails the test instead of hanging
// it; the segments must lie in the text, hold their offset and tile it.
#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "backend/qt/qt_peer.h"
#include "card/CredCardUnit.h"
#include "loan/Unit1.h"
#include "metric/dmcc.h"
#include "qt_active_window.h"
#include "window_support.h"

namespace {

using backend::qt::QtPeerBase;

// The limit covers a watchdog's whole life, not one step: Now changes the step to be reported but
// doesn't restart the wait. AskEverything therefore has to get through all its questions about one
// field within it.
constexpr auto kDeadline = std::chrono::seconds(20);

// Ends the program with what it was doing if the guarded work outlives the
// deadline: a loop in Qt cannot be interrupted, only reported.
class Watchdog {
 public:
  explicit Watchdog(std::string what) : m_what(std::move(what)), m_thread([this] { Watch(); }) {}
  // Also runs when a failed ASSERT leaves the guarded scope early. The join is needed because
  // destroying a std::thread that is still joinable terminates the program.
  ~Watchdog() {
    {
      // Setting the flag under the mutex means Watch either sees it when it checks its predicate
      // or is already waiting and gets the notification. The inner scope releases the mutex before
      // the notify, so the woken thread can take it at once.
      const std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  void Now(std::string step) {
    const std::lock_guard lock(m_mutex);
    m_step = std::move(step);
  }

 private:
  void Watch() {
    std::unique_lock lock(m_mutex);
    // The wait releases the mutex, which lets Now and the destructor in, and holds it again on
    // return, so m_step can be read below. The predicate makes a spurious wake-up go back to
    // waiting; false comes back only when the deadline passes with m_done still unset.
    if (m_wake.wait_for(lock, kDeadline, [this] { return m_done; })) return;
    std::fprintf(stderr, "still running after %lld s: %s, at %s\n",
                 static_cast<long long>(kDeadline.count()), m_what.c_str(), m_step.c_str());
    std::fflush(stderr);
    // The guarded thread is still busy inside Qt, so the process ends without running destructors
    // or exit handlers. _Exit need not flush streams either, hence the flush before it.
    std::_Exit(EXIT_FAILURE);
  }
  std::string m_what;
  std::string m_step = "the start";
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  // Declared last because members are initialised in this order: Watch starts running at once and
  // uses the mutex, the condition variable and m_done, which must exist by then.
  std::thread m_thread;
};

QWidget* WidgetOf(const forms::TControl& control) { return QtPeerBase::WidgetOf(control.Peer()); }

// Null when the widget has no accessible interface or that interface offers no text, so callers
// assert on the result before using it.
QAccessibleTextInterface* TextOf(const forms::TControl& control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(control));
  return accessible != nullptr ? accessible->textInterface() : nullptr;
}

struct Kind {
  QAccessible::TextBoundaryType type;
  const char* name;
};
constexpr Kind kKinds[] = {
    {QAccessible::CharBoundary, "char"},         {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "no boundary"},
};

// Failure traces print the enumerator's number: "question 1" is At.
enum class Question { Before, At, After };

QString Ask(QAccessibleTextInterface& text, Question question, int offset, QAccessible::TextBoundaryType type,
            int* start, int* end) {
  switch (question) {
    case Question::Before: return text.textBeforeOffset(offset, type, start, end);
    case Question::At: return text.textAtOffset(offset, type, start, end);
    case Question::After: return text.textAfterOffset(offset, type, start, end);
  }
  return {};
}

// Every question about one field, each answer checked against its text.
void AskEverything(const forms::TControl& field, const std::string& name) {
  QAccessibleTextInterface* text = TextOf(field);
  ASSERT_NE(text, nullptr) << name;
  // The length and text are read once and every answer is compared with them, so the field must
  // not change during the questions.
  const int count = text->characterCount();
  const QString all = text->text(0, count);
  Watchdog watchdog("the text questions about " + name);
  for (const Kind& kind : kKinds) {
    for (const Question question : {Question::Before, Question::At, Question::After}) {
      // Runs two places before the text to one past its end. With "1000" that is -2 to 5; with an
      // empty field it is still -2 to 1, so no field goes unasked.
      for (int offset = -2; offset <= count + 1; ++offset) {
        const std::string where = std::string(kind.name) + " question " +
                                  std::to_string(static_cast<int>(question)) + " at " + std::to_string(offset) +
                                  " of \"" + all.toStdString() + "\"";
        SCOPED_TRACE(where);
        watchdog.Now(where);
        // -9 can't pass the checks below, so a question that leaves a bound unwritten fails, even
        // when it has no text to return.
        int start = -9;
        int end = -9;
        const QString answer = Ask(*text, question, offset, kind.type, &start, &end);
        // These three must hold before the comparison: QString::mid takes a length of -1 as "to
        // the end", so reversed bounds could otherwise match by accident. Equal bounds are allowed
        // and mean an empty answer.
        ASSERT_LE(0, start);
        ASSERT_LE(start, end);
        ASSERT_LE(end, count);
        EXPECT_EQ(answer, all.mid(start, end - start));
        // Only At must hold its offset, and only where a character stands. Segments are half-open,
        // so at offset 4 of "1000" there is nothing to hold.
        if (question == Question::At && offset >= 0 && offset < count) {
          EXPECT_LE(start, offset);
          EXPECT_LT(offset, end);
        }
      }
    }
    // Walking forward segment by segment covers every character once.
    watchdog.Now(std::string("walking the ") + kind.name + "s of " + name);
    int covered = 0;
    while (covered < count) {
      int start = 0;
      int end = 0;
      text->textAtOffset(covered, kind.type, &start, &end);
      // Each segment must begin where the last one ended, which rules out gaps and overlaps; the
      // next check makes covered grow, so the walk ends. A line segment of "304.8 mm" should take
      // it from 0 to 8 in one step.
      ASSERT_EQ(start, covered) << kind.name;
      ASSERT_GT(end, start) << kind.name;
      covered = end;
    }
  }
  // Attributes must form a single run over the whole text from every offset, including the one
  // after the last character.
  for (int offset = 0; offset <= count; ++offset) {
    watchdog.Now("the attribute run at " + std::to_string(offset) + " of " + name);
    int start = -9;
    int end = -9;
    text->attributes(offset, &start, &end);
    EXPECT_EQ(start, 0) << offset;
    EXPECT_EQ(end, count) << offset;
  }
}

class QtAccessibleTextTest : public gui::GuiTest {};

TEST_F(QtAccessibleTextTest, EveryTextQuestionAboutAFilledOrEmptyFieldIsAnswered) {
  auto* card = qt_test::ShowActive<card::TfrmCredCard>();
  AskEverything(*card->edCCN, "the empty card field");
  forms::testing::TypeText(*card->edCCN, "4111111111111111");
  AskEverything(*card->edCCN, "the full card field");

  auto* loan = qt_test::ShowActive<loan::TfrmLoanCalc>();
  forms::testing::TypeText(*loan->edPrincipal, "1000");
  AskEverything(*loan->edPrincipal, "Principal holding 1000");
  AskEverything(*loan->edResult, "the empty instalment");

  auto* metric = qt_test::ShowActive<metric::TfrmDMCC>();
  forms::testing::TypeText(*metric->edFrom, "304.8 mm");
  AskEverything(*metric->edFrom, "a conversion field holding a value and a word");
}

TEST_F(QtAccessibleTextTest, TheWordAtTheEndIsTheLastWord) {
  auto* loan = qt_test::ShowActive<loan::TfrmLoanCalc>();
  forms::testing::TypeText(*loan->edPrincipal, "1000");
  QAccessibleTextInterface* text = TextOf(*loan->edPrincipal);
  ASSERT_NE(text, nullptr);
  Watchdog watchdog("the word at the end of 1000");
  int start = 0;
  int end = 0;
  // Offset 4 is the caret's place after the last digit. Word and line still answer with the
  // segment before it, but no character starts there, so At gives nothing and Before gives the
  // final "0".
  EXPECT_EQ(text->textAtOffset(4, QAccessible::WordBoundary, &start, &end).toStdString(), "1000");
  EXPECT_EQ(text->textAtOffset(4, QAccessible::LineBoundary, &start, &end).toStdString(), "1000");
  EXPECT_EQ(text->textAtOffset(4, QAccessible::CharBoundary, &start, &end).toStdString(), "");
  EXPECT_EQ(text->textBeforeOffset(4, QAccessible::CharBoundary, &start, &end).toStdString(), "0");
}

// Ctrl+Left and Ctrl+Right through a full card number and a principal, with
// the questions a screen reader asks after each caret move.
TEST_F(QtAccessibleTextTest, WordMovesInFullFieldsReturn) {
  auto* card = qt_test::ShowActive<card::TfrmCredCard>();
  forms::testing::TypeText(*card->edCCN, "4111111111111111");
  auto* loan = qt_test::ShowActive<loan::TfrmLoanCalc>();
  forms::testing::TypeText(*loan->edPrincipal, "1000");
  for (const forms::TWinControl* field : {static_cast<forms::TWinControl*>(card->edCCN),
                                          static_cast<forms::TWinControl*>(loan->edPrincipal)}) {
    QWidget* widget = WidgetOf(*field);
    QAccessibleTextInterface* text = TextOf(*field);
    ASSERT_NE(text, nullptr);
    Watchdog watchdog("word moves in " + field->Name());
    // The order matters: End puts the caret behind the text, so Ctrl+Left has something to cross,
    // and Ctrl+Right then goes back over it.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Right}) {
      for (int step = 0; step < 8; ++step) {
        watchdog.Now("key " + std::to_string(key) + " step " + std::to_string(step));
        QTest::keyClick(widget, key, key == Qt::Key_End ? Qt::NoModifier : Qt::ControlModifier);
        int start = 0;
        int end = 0;
        // The line question overwrites both bounds, so the check below is on the line's end; the
        // word question only has to return in time.
        text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end);
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        EXPECT_LE(end, text->characterCount());
      }
    }
  }
}

}  // namespace

namespace {

// What the card field tells screen readers changed, as (removed, inserted).
struct Change {
  std::string removed;
  std::string inserted;
  bool operator==(const Change&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, showing a
// change as -"_" +"7".
void PrintTo(const Change& change, std::ostream* out) {
  *out << "-\"" << change.removed << "\" +\"" << change.inserted << "\"";
}
// Global because installUpdateHandler takes a plain function pointer, which can't carry state of
// its own.
std::vector<Change> changes;

void RecordChange(QAccessibleEvent* event) {
  switch (event->type()) {
    case QAccessible::TextInserted:
      changes.push_back({"", static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().toStdString()});
      break;
    case QAccessible::TextRemoved:
      changes.push_back({static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().toStdString(), ""});
      break;
    case QAccessible::TextUpdated: {
      const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
      changes.push_back({update->textRemoved().toStdString(), update->textInserted().toStdString()});
      break;
    }
    // Other events, such as focus or caret moves, are not text changes and would spoil the exact
    // comparison.
    default: break;
  }
}

TEST_F(QtAccessibleTextTest, TheCardFieldReportsOnlyTheDigitThatChanged) {
  auto* card = qt_test::ShowActive<card::TfrmCredCard>();
  forms::testing::TypeText(*card->edCCN, "41");
  // Installed after "41" is typed, so those digits aren't recorded. No ASSERT may come between
  // here and the restoring call, as its early return would leave RecordChange installed for later
  // tests.
  const auto previous = QAccessible::installUpdateHandler(RecordChange);
  changes.clear();
  forms::testing::TypeText(*card->edCCN, "7");
  const std::vector<Change> typed = changes;
  changes.clear();
  forms::testing::PressKey(forms::testing::Key::Backspace);
  const std::vector<Change> erased = changes;
  QAccessible::installUpdateHandler(previous);
  // Skips only if nothing arrived and accessibility is inactive; when it is active, silence goes
  // on to fail the comparisons.
  if (typed.empty() && erased.empty() && !QAccessible::isActive()) {
    GTEST_SKIP() << "this platform delivers no accessibility events";
  }
  // A typed digit replaces a placeholder, so one update carrying both characters is expected, not
  // a removal and an insertion, nor the whole text again.
  EXPECT_EQ(typed, (std::vector<Change>{{"_", "7"}}));
  EXPECT_EQ(erased, (std::vector<Change>{{"7", "_"}}));
}

}  // namespace
