// Keystroke rules of the masked edit model, written as short key scripts.
#include "forms/mask_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using forms::CursorMove;
using forms::MaskModel;

constexpr const char* kCard = "0000000000000000;1;_";
// Size 5 with the dash at index 2, and positions count it: the third digit sits at index 3.
constexpr const char* kDashed = "00-00;1;_";
const std::string kBlank16(16, ' ');

// Runs a key script against model and returns how many keys it refused.
// Plain characters are typed; bracketed names are keys: [L] [R] [H] [E]
// (with S in front: shift held), [B] Backspace, [D] Delete, [A] select all,
// [P:text] paste text.
int PressKeys(MaskModel& model, std::string_view keys) {
  // Counts refused characters and pastes only. What Backspace and Delete return is not looked at,
  // so a Backspace at the start still gives 0.
  int refused = 0;
  while (!keys.empty()) {
    if (keys.front() != '[') {
      refused += model.TypeChar(keys.front()) ? 0 : 1;
      keys.remove_prefix(1);
      continue;
    }
    // Each '[' needs its ']', and the first ']' ends the key, so pasted text cannot contain one.
    const std::size_t close = keys.find(']');
    const std::string_view key = keys.substr(1, close - 1);
    keys.remove_prefix(close + 1);
    const bool shift = key.size() == 2 && key[0] == 'S';
    const char name = key[shift ? 1 : 0];
    if (key.substr(0, 2) == "P:") {
      refused += model.Paste(key.substr(2)) ? 0 : 1;
    } else if (name == 'B') {
      model.Backspace();
    } else if (name == 'D') {
      model.Delete();
    } else if (name == 'A') {
      model.SelectAll();
    } else {
      // Whatever no branch has matched counts as End, so a new key name needs a branch of its own.
      const CursorMove move = name == 'L'   ? CursorMove::kLeft
                              : name == 'R' ? CursorMove::kRight
                              : name == 'H' ? CursorMove::kHome
                                            : CursorMove::kEnd;
      model.Move(move, shift);
    }
  }
  return refused;
}

struct KeyCase {
  const char* mask;
  const char* keys;
  const char* shown;
  std::size_t cursor;
  int refused;
};

void CheckKeys(const KeyCase& c) {
  SCOPED_TRACE(std::string(c.mask) + " keys " + c.keys);
  MaskModel model(c.mask);
  EXPECT_EQ(PressKeys(model, c.keys), c.refused);
  EXPECT_EQ(model.DisplayText(), c.shown);
  EXPECT_EQ(model.Cursor(), c.cursor);
  // A script has to end with its selection collapsed, which is why the refused 'x' in
  // SelectionIsEmptiedOrReplaced is followed by [R].
  EXPECT_EQ(model.SelLength(), 0u);
}

TEST(MaskModelKeys, TypingOverwritesAndRefusesWhatDoesNotFit) {
  // Typing replaces the position at the cursor and shifts nothing: in '1234[L][L]7' the cursor
  // goes from 4 to 2, the 7 takes the place of the 3, and the cursor ends at 3. Right may walk
  // over empty positions and so leave gaps: '12[R][R]5' puts the 5 at index 4.
  const KeyCase cases[] = {
      {kCard, "", "________________", 0, 0},
      {kCard, "4111", "4111____________", 4, 0},
      {kCard, "4111111111111111", "4111111111111111", 16, 0},
      {kCard, "41111111111111112", "4111111111111111", 16, 1},
      {kCard, "4a1", "41______________", 2, 1},
      {kCard, "4 1-", "41______________", 2, 2},
      {kCard, "1234[H]9", "9234____________", 1, 0},
      {kCard, "1234[L][L]7", "1274____________", 3, 0},
      // End goes past the last digit, so typing carries on from there.
      {kCard, "12[E]3", "123_____________", 3, 0},
      {kCard, "12[R][R]5[H][E]7", "12__57__________", 6, 0},
      {kCard, "[E]4", "4_______________", 1, 0},
      {kCard, "[R][R]1", "__1_____________", 3, 0},
      {kCard, "[L][L]1", "1_______________", 1, 0},
      {kCard, "12[R][R][R]", "12______________", 5, 0},
  };
  for (const KeyCase& c : cases) CheckKeys(c);
}

TEST(MaskModelKeys, BackspaceAndDeleteEmptyPositions) {
  // Digits after an emptied position stay where they are. In '1234[L][L][B]' Backspace empties
  // index 1 and steps back onto it. Delete empties the position at the cursor and stays, so the 9
  // typed next in '1234[H][R][D]9' fills that gap.
  const KeyCase cases[] = {
      {kCard, "1234[B]", "123_____________", 3, 0},
      {kCard, "1234[L][L][B]", "1_34____________", 1, 0},
      {kCard, "[B]", "________________", 0, 0},
      {kCard, "1234[H][D]", "_234____________", 0, 0},
      {kCard, "1234[H][R][D]9", "1934____________", 2, 0},
      {kCard, "4111111111111111[H][E][D]", "4111111111111111", 16, 0},
      {kCard, "4111111111111111[B][B]", "41111111111111__", 14, 0},
  };
  for (const KeyCase& c : cases) CheckKeys(c);
}

TEST(MaskModelKeys, SelectionIsEmptiedOrReplaced) {
  // The whole selection is emptied and the new digit lands at its start: '123456[H][SR][SR]9'
  // selects indexes 0 and 1, puts the 9 at 0 and leaves 1 empty.
  const KeyCase cases[] = {
      {kCard, "1234[A]5", "5_______________", 1, 0},
      {kCard, "1234[A][B]", "________________", 0, 0},
      {kCard, "1234[A][D]", "________________", 0, 0},
      {kCard, "123456[H][R][SR][SR][D]", "1__456__________", 1, 0},
      {kCard, "123456[H][SR][SR]9", "9_3456__________", 1, 0},
      // A refused key leaves the selection and its digits alone.
      {kCard, "123456[H][SR][SR]x[R]", "123456__________", 2, 1},
      // Without shift a move collapses the selection to its near edge.
      {kCard, "1234[H][SR][SR][R]7", "1274____________", 3, 0},
      {kCard, "1234[SL][SL][L]7", "1274____________", 3, 0},
      {kCard, "1234[SH][B]", "________________", 0, 0},
      {kCard, "1234[H][SE][B]", "________________", 0, 0},
  };
  for (const KeyCase& c : cases) CheckKeys(c);
}

TEST(MaskModelKeys, PasteKeepsOnlyDigits) {
  // A paste counts as refused when it places no digit, whether it has none or the field has no
  // room. One that fits in part is taken: after fourteen digits '56789' places 5 and 6 and drops
  // the rest.
  const KeyCase cases[] = {
      {kCard, "[P:4111 1111 1111 1111]", "4111111111111111", 16, 0},
      {kCard, "[P:ab12cd34]", "1234____________", 4, 0},
      {kCard, "[P:  7\t8\n]", "78______________", 2, 0},
      {kCard, "12[P:abc]", "12______________", 2, 1},
      {kCard, "12[P:]", "12______________", 2, 1},
      {kCard, "12345678901234[P:56789]", "1234567890123456", 16, 0},
      {kCard, "123456[A][P:99]", "99______________", 2, 0},
      {kCard, "4111111111111111[P:1]", "4111111111111111", 16, 1},
      {kCard, "1234[H][R][P:99]", "1994____________", 3, 0},
      {kDashed, "[P:1234]", "12-34", 5, 0},
      {kDashed, "1[P:9-9]", "19-9_", 4, 0},
  };
  for (const KeyCase& c : cases) CheckKeys(c);
}

TEST(MaskModelKeys, CursorStepsOverLiterals) {
  // After '12' the cursor is already at 3, and Backspace from there empties index 1, not the dash.
  // In '(00)' a Backspace too many stays at 1, after the bracket. A backslash makes the next
  // character a literal. A 9 position accepts a typed space and stays empty, where a 0 position
  // refuses it.
  const KeyCase cases[] = {
      {kDashed, "1234", "12-34", 5, 0},
      {kDashed, "12", "12-__", 3, 0},
      {kDashed, "12[B]", "1_-__", 1, 0},
      {kDashed, "123[L][L]9", "19-3_", 3, 0},
      {kDashed, "[R][R]5", "__-5_", 4, 0},
      {kDashed, "12[L][R]", "12-__", 3, 0},
      {"(00);1;_", "[H]12", "(12)", 4, 0},
      {"(00);1;_", "123", "(12)", 4, 1},
      {"(00);1;_", "12[B][B][B]", "(__)", 1, 0},
      {"(00);1;_", "1[H][E]2", "(12)", 4, 0},
      {"\\0\\900;1;_", "[H]12", "0912", 4, 0},
      {"9999;1;*", "1 3", "1*3*", 3, 0},
  };
  for (const KeyCase& c : cases) CheckKeys(c);
}

TEST(MaskModelText, EmptyPositionsReadAsBlanks) {
  MaskModel model(kCard);
  EXPECT_EQ(model.Text(), kBlank16);
  // Right passes index 2, so the last 1 lands at index 3 and the gap reads as a space.
  PressKeys(model, "41[R]1");
  EXPECT_EQ(model.Text(), "41 1" + std::string(12, ' '));
  PressKeys(model, "[A][P:4111111111111111]");
  EXPECT_EQ(model.Text(), "4111111111111111");
}

TEST(MaskModelText, LiteralsAreSavedOnlyWhenAsked) {
  MaskModel saved(kDashed);
  MaskModel unsaved("00-00;0;_");
  PressKeys(saved, "123");
  PressKeys(unsaved, "123");
  EXPECT_EQ(saved.Text(), "12-3 ");
  EXPECT_EQ(unsaved.Text(), "123 ");
  EXPECT_EQ(unsaved.DisplayText(), "12-3_");
}

TEST(MaskModelText, SetTextLoadsPositionsAndDropsWhatDoesNotFit) {
  struct Case {
    const char* mask;
    const char* text;
    const char* shown;
  };
  // Each character uses up a position whether or not it fits, unlike in a paste: '41a1' leaves
  // index 2 empty. With literals saved, the x of '12x34' stands in the dash's place and is
  // ignored. With literals not saved, the dash of '12-34' is spent on the third digit, the 3 goes
  // into the fourth and the 4 is dropped.
  const Case cases[] = {
      {kCard, "                ", "________________"},
      {kCard, "4111 1111", "4111_1111_______"},
      {kCard, "41a1", "41_1____________"},
      {kCard, "41111111111111119999", "4111111111111111"},
      {kCard, "", "________________"},
      {kDashed, "12-34", "12-34"},
      {kDashed, "12x34", "12-34"},
      {"00-00;0;_", "1234", "12-34"},
      {"00-00;0;_", "12-34", "12-_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " <- '" + c.text + "'");
    MaskModel model(c.mask);
    // Old digits and a moved cursor, to show that SetText replaces the whole content and returns
    // the cursor to 0.
    PressKeys(model, "99");
    model.SetText(c.text);
    EXPECT_EQ(model.DisplayText(), c.shown);
    EXPECT_EQ(model.Cursor(), 0u);
    MaskModel copy(c.mask);
    copy.SetText(model.Text());
    EXPECT_EQ(copy.DisplayText(), c.shown) << "Text() read back";
  }
}

TEST(MaskModelText, SelectedTextIsTheTextOfTheSelection) {
  MaskModel model(kDashed);
  // Right with shift from 1 jumps over the dash to 3, which takes the dash into the selection.
  PressKeys(model, "123[H][R][SR]");
  EXPECT_EQ(model.SelStart(), 1u);
  EXPECT_EQ(model.SelLength(), 2u);
  EXPECT_EQ(model.SelectedText(), "2-");
  model.SelectAll();
  EXPECT_EQ(model.SelectedText(), "12-3 ");
}

TEST(MaskModelCompleteness, FirstEmptyRequiredPosition) {
  struct Case {
    const char* mask;
    const char* keys;
    std::optional<std::size_t> firstEmpty;
  };
  // The index counts literals, so '12' in the dashed mask gives 3. Positions of 9 may stay empty:
  // '0099' is complete after two digits, and an empty mask is complete from the start.
  const Case cases[] = {
      {kCard, "", 0},
      {kCard, "4111", 4},
      {kCard, "4111111111111111", std::nullopt},
      {kCard, "4111111111111111[H][R][D]", 1},
      {kCard, "[R][R][R]1", 0},
      {kDashed, "12", 3},
      {"0099;1;_", "1", 1},
      {"0099;1;_", "12", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " keys " + c.keys);
    MaskModel model(c.mask);
    PressKeys(model, c.keys);
    EXPECT_EQ(model.FirstEmptyPosition(), c.firstEmpty);
    EXPECT_EQ(model.IsComplete(), !c.firstEmpty.has_value());
  }
}

TEST(MaskModelParse, ReadsTheThreeFields) {
  struct Case {
    const char* mask;
    std::size_t size;
    bool saveLiterals;
    char blank;
    const char* shown;
  };
  // A field left out takes its default: literals saved, '_' as the blank. An escaped ';' is a
  // literal and does not end the mask, and its backslash is not counted in the size.
  const Case cases[] = {
      {kCard, 16, true, '_', "________________"},
      {"00", 2, true, '_', "__"},
      {"00;0", 2, false, '_', "__"},
      {"(00);1;*", 4, true, '*', "(**)"},
      {"\\;0;1;_", 2, true, '_', ";_"},
      {"0 0;1; ", 3, true, ' ', "   "},
      {"", 0, true, '_', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const MaskModel model(c.mask);
    EXPECT_EQ(model.Size(), c.size);
    EXPECT_EQ(model.SaveLiterals(), c.saveLiterals);
    EXPECT_EQ(model.BlankChar(), c.blank);
    EXPECT_EQ(model.DisplayText(), c.shown);
  }
}

TEST(MaskModelParse, RefusesWhatItCannotRead) {
  // A separator must be followed by a valid field: 0 or 1 for the literals, then exactly one
  // character for the blank, and nothing after that. The others fail on the mask itself: a
  // character it does not support, or a backslash with nothing after it.
  for (const char* mask : {"00;2;_", "00;1;", "00;1;__", "00;", "00;1_", "00;1;_;", "L000",
                           "00\\", "##", "00>"}) {
    SCOPED_TRACE(mask);
    EXPECT_THROW(MaskModel{mask}, std::invalid_argument);
  }
}

TEST(MaskModelEmpty, NothingToEdit) {
  // Without a mask there are no positions, so each edit answers false and End stays at 0.
  MaskModel model;
  EXPECT_FALSE(model.TypeChar('1'));
  EXPECT_FALSE(model.Paste("123"));
  EXPECT_FALSE(model.Backspace());
  EXPECT_FALSE(model.Delete());
  model.Move(CursorMove::kEnd, false);
  EXPECT_EQ(model.Cursor(), 0u);
  EXPECT_EQ(model.Text(), "");
}

TEST(MaskModelCursor, PositionsClampToTheField) {
  MaskModel model(kDashed);
  // 99 becomes 5, the size, so the selection runs from 2 to 5.
  model.SetSelection(99, 2);
  EXPECT_EQ(model.SelStart(), 2u);
  EXPECT_EQ(model.SelLength(), 3u);
  model.SetCursor(1000);
  EXPECT_EQ(model.Cursor(), 5u);
  EXPECT_FALSE(model.TypeChar('1'));
}

}  // namespace

namespace {

// A click or drag reported as anchor..cursor on a field whose text was typed
// first: where the cursor ends, and the selection it keeps.
struct PointerCase {
  const char* mask;
  const char* typed;
  std::size_t anchor;
  std::size_t cursor;
  std::size_t placedCursor;
  std::size_t placedSelection;
};

TEST(MaskModelCursor, APointerCaretNeverRestsBehindEmptyPositions) {
  // A click's caret goes back as long as the position just before it is empty: with '4111' typed,
  // 9 goes to 4, since index 3 is filled. An earlier gap does not matter: after '4111[H][D]' index
  // 0 is empty, yet 3 stays because index 2 is filled.
  const PointerCase cases[] = {
      {kCard, "", 12, 12, 0, 0},          // the middle of the empty field
      {kCard, "", 16, 16, 0, 0},          // past its end
      {kCard, "4111", 9, 9, 4, 0},        // in the blank tail: onto its first position
      {kCard, "4111", 4, 4, 4, 0},        // just past the text
      {kCard, "4111", 2, 2, 2, 0},        // on a filled position: kept
      {kCard, "4111", 0, 9, 9, 9},        // a drag keeps its selection
      {kDashed, "12", 4, 4, 3, 0},        // over the literal onto the first empty one
      {kDashed, "12", 2, 2, 2, 0},        // before the literal, after the text
      {kDashed, "1234", 5, 5, 5, 0},      // a full field: anywhere
      {kCard, "4111[H][D]", 3, 3, 3, 0},  // among filled positions past a gap: kept
      {kCard, "4111[H][D]", 1, 1, 0, 0},  // just past the gap: onto it
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed + " at " + std::to_string(c.cursor));
    MaskModel model(c.mask);
    PressKeys(model, c.typed);
    model.PlaceByPointer(c.anchor, c.cursor);
    EXPECT_EQ(model.Cursor(), c.placedCursor);
    EXPECT_EQ(model.SelLength(), c.placedSelection);
  }
}

TEST(MaskModelCursor, DigitsTypedAfterAClickInTheEmptyFieldFillItFromTheStart) {
  MaskModel model(kCard);
  model.PlaceByPointer(12, 12);
  // From index 12 only four digits would have fitted; the click puts the cursor at 0, so none of
  // the sixteen is refused.
  EXPECT_EQ(PressKeys(model, "4111111111111111"), 0);
  EXPECT_EQ(model.Text(), "4111111111111111");
  EXPECT_TRUE(model.IsComplete());
}

}  // namespace
