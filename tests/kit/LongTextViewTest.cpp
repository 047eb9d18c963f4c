// The kit's view of a field's long text, over a real field of the layer on the simulation backend
// and a native field of the test's own that holds what the view gives it: every change reaches
// the layer's text at its place, whatever part of the text the native field shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LayerFixture.h"
#include "LongTexts.h"
#include "backends/kit/LongTextView.h"
#include "backends/kit/Unicode.h"

namespace {

using kit::LongTextView;
using Report = LongTextView::Report;

// A native field: its text and caret, as the view last set them.
struct Field final : kit::FieldControl {
  std::u16string text;
  std::size_t caret = 0;
  int shown = 0;
  void ShowText(std::u16string_view shownText, std::size_t at) override {
    text = shownText;
    caret = at;
    ++shown;
  }
  void PlaceCaret(std::size_t at) override { caret = at; }
};

std::u16string Mixed(int repeats) {
  return kit::Utf8ToUtf16<char16_t>(longtexts::MixedText(repeats));
}

std::string Utf8(std::u16string_view text) {
  return kit::Utf16ToUtf8(text);
}

using longtexts::SameText;

class LongTextViewTest : public LayerTest {
 protected:
  void SetUp() override {
    Create(InPanel("    object Edit: TEdit\n      OnChange = EditChanged\n    end\n"));
    form->Show();
    view = std::make_unique<LongTextView>(*form->Edit, field, *life);
  }
  // The program sets a text, as the layer's SetText reaches the peer.
  void ProgramSets(const std::string& text) {
    form->Edit->SetText(text);
    view->TextSet();
    form->calls.clear();
  }
  std::string Text() const { return form->Edit->Text(); }
  // The native field shows a part of the whole text, at the place the view says.
  void ExpectTheViewIsThePlaceItShows() {
    const std::u16string whole = kit::Utf8ToUtf16<char16_t>(Text());
    ASSERT_EQ(field.text, view->View());
    ASSERT_LE(view->ViewStart() + field.text.size(), whole.size());
    EXPECT_TRUE(whole.compare(view->ViewStart(), field.text.size(), field.text) == 0);
  }
  // The user changes the native field's text: units from from replaced by inserted, the caret
  // after them.
  Report Types(std::size_t from, std::size_t length, std::u16string_view inserted) {
    field.text.replace(from, length, inserted);
    field.caret = from + inserted.size();
    return view->Edited(field.text);
  }

  Field field;
  // The peer's life, which the view watches across its reports.
  std::unique_ptr<kit::PeerLife> life = std::make_unique<kit::PeerLife>();
  std::unique_ptr<LongTextView> view;
};

TEST_F(LongTextViewTest, AShortTextIsTheFieldsOwnAndEachEditIsOneChangeAtItsPlace) {
  ProgramSets("100");
  EXPECT_EQ(field.text, u"100");
  EXPECT_EQ(field.caret, 3u);
  EXPECT_FALSE(view->Long());
  EXPECT_EQ(Types(1, 0, u"2"), Report::kTaken);
  EXPECT_EQ(Text(), "1200");
  EXPECT_EQ(form->calls, std::vector<std::string>{"Change:1200"});
  EXPECT_EQ(Types(0, 4, u"\u20AC"), Report::kTaken);
  EXPECT_EQ(Text(), "\xE2\x82\xAC");
  EXPECT_FALSE(view->NeedsNewView());
}

// A long text of characters of one to four bytes: the native field holds a view of it at its
// end; typing at either end, deleting, pasting inside and over Select All reach the layer's text.
TEST_F(LongTextViewTest, ALongTextIsEditedWholeThroughAViewOfIt) {
  std::u16string whole = Mixed(3000);  // 21,000 units
  ProgramSets(Utf8(whole));
  ASSERT_TRUE(view->Long());
  EXPECT_EQ(view->Units(), whole.size());
  EXPECT_EQ(field.text.size(), LongTextView::kViewLength);
  EXPECT_EQ(field.caret, field.text.size());
  ExpectTheViewIsThePlaceItShows();

  EXPECT_EQ(Types(field.text.size(), 0, u"7"), Report::kTaken);
  whole += u"7";
  EXPECT_TRUE(SameText(Text(), Utf8(whole)));
  EXPECT_EQ(form->calls.size(), 1u);
  ExpectTheViewIsThePlaceItShows();

  view->ShowStart();
  EXPECT_EQ(view->ViewStart(), 0u);
  EXPECT_EQ(field.caret, 0u);
  ExpectTheViewIsThePlaceItShows();
  EXPECT_EQ(Types(0, 1, u""), Report::kTaken);
  whole.erase(0, 1);
  EXPECT_TRUE(SameText(Text(), Utf8(whole)));

  // A paste inside the view, over a selection of it.
  EXPECT_EQ(view->Insert(u"5\U0001F601", 11, 13), Report::kTaken);
  whole.replace(11, 2, u"5\U0001F601");
  EXPECT_TRUE(SameText(Text(), Utf8(whole)));
  EXPECT_EQ(field.caret, 14u);
  ExpectTheViewIsThePlaceItShows();

  // Select All and a paste: the whole text replaced, the pasted one moved into the layer.
  view->SelectedAll();
  const std::u16string pasted = Mixed(2000);
  EXPECT_EQ(view->Insert(pasted, 0, 0), Report::kTaken);
  EXPECT_TRUE(SameText(Text(), Utf8(pasted)));
  EXPECT_EQ(field.caret, field.text.size());
  ExpectTheViewIsThePlaceItShows();
  // Select All and a typed digit.
  view->SelectionChanged(true);
  ASSERT_TRUE(view->WholeSelected());
  EXPECT_EQ(Types(0, field.text.size(), u"4"), Report::kTaken);
  EXPECT_EQ(Text(), "4");
  EXPECT_FALSE(view->Long());
}

// The view moves along as the caret nears its ends, and what is typed into it makes it longer
// only up to kViewMost; copied whole, and read from outside in any part, it is the whole text.
TEST_F(LongTextViewTest, TheViewFollowsTheCaretAndTheWholeTextIsReadFromAnyPart) {
  const std::u16string whole = Mixed(5000);  // 35,000 units
  ProgramSets(Utf8(whole));
  view->ShowStart();
  // The caret near the view's end: the view moves on, the caret at the same place of the text.
  std::size_t near = field.text.size() - LongTextView::kViewMargin / 2;
  if (field.text[near] >= 0xDC00 && field.text[near] <= 0xDFFF) ++near;  // never inside a pair
  view->CaretMoved(near);
  EXPECT_GT(view->ViewStart(), 0u);
  EXPECT_EQ(view->ViewStart() + field.caret, near);
  ExpectTheViewIsThePlaceItShows();
  // Typed into the middle of the view, it grows, and is made anew past kViewMost.
  const std::size_t start = view->ViewStart();
  const int shownBefore = field.shown;
  std::u16string expected = whole;
  for (std::size_t i = 0; i < LongTextView::kViewMargin + 1; ++i) {
    const std::size_t at = field.caret;
    ASSERT_EQ(Types(at, 0, u"1"), Report::kTaken);
    expected.insert(start + at, u"1");
    view->CaretMoved(field.caret);
  }
  EXPECT_TRUE(SameText(Text(), Utf8(expected)));
  EXPECT_EQ(field.shown, shownBefore + 1);
  EXPECT_LE(field.text.size(), LongTextView::kViewMost);
  ExpectTheViewIsThePlaceItShows();

  EXPECT_EQ(view->WholeText(), expected);
  EXPECT_EQ(view->Read(0, expected.size()), expected);
  for (const std::size_t from : {std::size_t{0}, view->ViewStart() + 3, expected.size() - 100}) {
    EXPECT_EQ(view->Read(from, 50), expected.substr(from, 50)) << from;
  }
}

// Assistive technology edits and moves the caret by places in the whole text, wherever the view
// lies: an edit far from it is put in as a paste there, and the view goes to the caret's place.
TEST_F(LongTextViewTest, AssistiveTechnologyEditsAndMovesTheCaretAnywhereInTheWholeText) {
  std::u16string whole = Mixed(5000);  // 35,000 units, the view at the end
  ProgramSets(Utf8(whole));
  EXPECT_EQ(view->Replace(u"77", 12, 13), Report::kTaken);
  whole.replace(12, 1, u"77");
  EXPECT_TRUE(SameText(Text(), Utf8(whole)));
  ExpectTheViewIsThePlaceItShows();
  EXPECT_EQ(view->Replace(u"", 0, whole.size()), Report::kTaken);
  EXPECT_EQ(Text(), "");
  ProgramSets(Utf8(whole));
  view->ShowAt(20'001);
  EXPECT_EQ(view->ViewStart() + field.caret, 20'001u);
  ExpectTheViewIsThePlaceItShows();
  EXPECT_EQ(view->Read(20'001, 5), whole.substr(20'001, 5));
}

// A native field that holds texts whole up to a length of its own: below it no view, above it
// the view; a paste that stays below it is the field's own.
TEST_F(LongTextViewTest, AFieldThatHoldsLongerTextsWholeShowsAViewOnlyAboveThem) {
  view = std::make_unique<LongTextView>(*form->Edit, field, *life, 20'000);
  ProgramSets(std::string(19'999, '0'));
  EXPECT_FALSE(view->Long());
  EXPECT_EQ(field.text.size(), 19'999u);
  EXPECT_TRUE(view->StaysWhole(1));
  EXPECT_FALSE(view->StaysWhole(2));
  EXPECT_EQ(view->Insert(u"12", field.caret, field.caret), Report::kTaken);
  EXPECT_TRUE(view->Long());
  EXPECT_EQ(field.text.size(), LongTextView::kViewLength);
  EXPECT_EQ(Text(), std::string(19'999, '0') + "12");
  // Short again, the field shows all of it once it is done with the change.
  view->ShowStart();
  EXPECT_EQ(Types(0, 2, u""), Report::kTaken);
  EXPECT_TRUE(view->NeedsNewView());
  view->ShowNewView(field.caret);
  EXPECT_EQ(field.text.size(), 19'999u);
  ExpectTheViewIsThePlaceItShows();
}

// A change the layer drops (the field takes no input) is taken back in the native field; a paste
// is cut to the most characters the user may enter, never between the units of a pair.
TEST_F(LongTextViewTest, ADroppedChangeIsTakenBackAndAPasteKeepsWithinTheLimit) {
  const std::string text = Utf8(Mixed(1000));
  ProgramSets(text);
  const std::u16string shown = field.text;
  form->Edit->SetEnabled(false);
  EXPECT_EQ(Types(field.text.size(), 0, u"7"), Report::kDropped);
  EXPECT_EQ(field.text, shown);
  EXPECT_EQ(view->Insert(Mixed(100), 0, 0), Report::kDropped);
  EXPECT_EQ(Text(), text);
  ExpectTheViewIsThePlaceItShows();
  EXPECT_TRUE(form->calls.empty());
  form->Edit->SetEnabled(true);

  ProgramSets("");
  // Room for 5 units: the pair that the fifth would cut stays out.
  EXPECT_EQ(view->Insert(u"1234\U0001F600", 0, 0, 5), Report::kTaken);
  EXPECT_EQ(Text(), "1234");
  EXPECT_EQ(view->Insert(Mixed(1000), 4, 4, 6002), Report::kTaken);
  EXPECT_EQ(view->Units(), 6002u);
}

// A text the program set with bytes that are no UTF-8 shows them as U+FFFD; the first change
// gives the layer the text as shown. A text with a lone surrogate is held here as given (copied
// whole so), the layer's with the toolkit's replacement, until an edit takes the surrogate out.
TEST_F(LongTextViewTest, MalformedAndLoneSurrogateTextsKeepWhatTheFieldShows) {
  for (const std::string& text : longtexts::MalformedTexts()) {
    SCOPED_TRACE(text.size());
    ProgramSets(text);
    EXPECT_NE(field.text.find(u'\uFFFD'), std::u16string::npos);
    EXPECT_EQ(Types(field.text.size(), 0, u"7"), Report::kTaken);
    EXPECT_TRUE(SameText(Text(), Utf8(kit::Utf8ToUtf16<char16_t>(text)) + "7"));
    ExpectTheViewIsThePlaceItShows();
  }

  view = std::make_unique<LongTextView>(*form->Edit, field, *life, LongTextView::kViewLength, U'?');
  ProgramSets("1");
  const std::u16string lone = std::u16string(20'000, u'0') + char16_t(0xD83D);
  view->SelectedAll();
  EXPECT_EQ(view->Insert(lone, 0, 1), Report::kTaken);
  EXPECT_TRUE(SameText(Text(), std::string(20'000, '0') + "?"));
  EXPECT_EQ(view->WholeText(), lone);
  EXPECT_EQ(field.text.back(), char16_t(0xD83D));
  // Typed before it, the surrogate stays; deleted, the layer's text is the field's again.
  EXPECT_EQ(Types(field.text.size() - 1, 0, u"5"), Report::kTaken);
  EXPECT_TRUE(SameText(Text(), std::string(20'000, '0') + "5?"));
  EXPECT_EQ(Types(field.text.size() - 1, 1, u""), Report::kTaken);
  EXPECT_TRUE(SameText(Text(), std::string(20'000, '0') + "5"));
  EXPECT_EQ(view->WholeText(), std::u16string(20'000, u'0') + u"5");
}

// A handler may free the field, and with it its peer, while a change is reported: the view then
// says so and touches nothing, whether it went with the peer (the view is the peer's) or stays
// with a native field that outlives its peer until its toolkit is done with it.
TEST_F(LongTextViewTest, AViewWhosePeerAHandlerFreesDuringItsReportSaysSo) {
  for (const bool viewGoesToo : {true, false}) {
    for (const bool pasted : {true, false}) {
      SCOPED_TRACE(std::string(viewGoesToo ? "the view goes with the peer" : "the view stays") +
                   (pasted ? ", pasted" : ", typed"));
      life = std::make_unique<kit::PeerLife>();
      view = std::make_unique<LongTextView>(*form->Edit, field, *life);
      ProgramSets(Utf8(Mixed(1000)));
      form->Edit->OnChange = [this, viewGoesToo](components::TObject*) {
        life->End();
        if (viewGoesToo) view.reset();
      };
      EXPECT_EQ(pasted ? view->Insert(Mixed(10), 0, 0) : Types(0, 0, u"3"), Report::kGone);
      EXPECT_EQ(view == nullptr, viewGoesToo);
      form->Edit->OnChange = nullptr;
    }
  }
}

}  // namespace
