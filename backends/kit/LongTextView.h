// A field's long text, for a native field that lays out its whole text on every change and
// repaint (a pasted megabyte takes it seconds). The whole text is the layer's
// (events::EditText); the native field holds it whole up to a length that it lays out fast, and
// above it only a view of kViewLength UTF-16 units around the caret, which moves along as the
// caret nears its ends (Home and End go to the ends of the whole text). This model keeps no copy
// of the text, only where the view lies in it, and reports every change made in the view at its
// place (events::TextReplaced), only what changed converted, so that an edit costs what it
// changes. A paste that makes the text long is put in here, never handed to the native field. A
// selection of all the view (Select All) is one of the whole text: typing over it, deleting,
// pasting, copying or cutting it acts on all of it; any other selection lies within the view.
//
// Two texts are reported whole (events::TextEdited): one that replaces all of it (the pasted
// text moves into the layer), and one the layer would hold otherwise. A text that the program set
// with bytes that are no UTF-8 shows them as U+FFFD, and the user's first change gives the layer
// the text as shown. A text with a lone surrogate (which the layer holds as the toolkit's
// replacement of it) is kept here as well, as it was given, while it has one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backends/kit/PeerLife.h"

namespace components {
class TEdit;
}

namespace kit {

// What the model asks of the native field. Neither call is reported back as the user's change.
class FieldControl {
 public:
  virtual ~FieldControl() = default;
  // The field shows text (all of its text), the caret at the unit caret, nothing selected.
  virtual void ShowText(std::u16string_view text, std::size_t caret) = 0;
  // The field keeps its text; the caret goes to the unit caret.
  virtual void PlaceCaret(std::size_t caret) = 0;
};

class LongTextView {
 public:
  // A view's length, in UTF-16 units.
  static constexpr std::size_t kViewLength = 4096;
  // The view moves once the caret comes this close to one of its ends.
  static constexpr std::size_t kViewMargin = 512;
  // What is typed into the view makes it longer, up to this before it is made anew (which
  // empties a native field's undo, so that a typed character could not be taken back).
  static constexpr std::size_t kViewMost = kViewLength + kViewMargin;

  // How a change the model reported went: the layer took it, dropped it (the field takes no
  // input; the field then shows the layer's text again), or a handler freed the field with its
  // peer (nothing may touch the peer, nor this model, which may have gone with it).
  enum class Report { kTaken, kDropped, kGone };

  // life: the field's peer's, watched across every report (kGone once it has ended). wholeUpTo:
  // the longest text (UTF-16 units) the native field holds whole. loneSurrogate: what the
  // toolkit's own conversion makes of a lone surrogate in UTF-8.
  LongTextView(components::TEdit& edit, FieldControl& control, const PeerLife& life,
               std::size_t wholeUpTo = kViewLength, char32_t loneSurrogate = 0xFFFD);
  LongTextView(const LongTextView&) = delete;
  LongTextView& operator=(const LongTextView&) = delete;

  // The layer set its text (EditPeer::SetText): shown at its end, where typing goes on.
  void TextSet();
  // The text shown again at its end (a disabled field taking back a change from outside).
  void ShowAgain();

  // The field's text changed by the user's editing inside it (typing, deleting, the field's own
  // paste of a short text, its undo, a text set through assistive technology): view is its text
  // now. Reported at its place; with the whole text selected, as all of it replaced.
  Report Edited(std::u16string view);
  // A view that such an edit left longer than it may be (a long text the field took whole), or a
  // short text's view that does not show all of it: to be shown anew around the caret (a unit of
  // the view), once the field is done with the change.
  bool NeedsNewView() const;
  void ShowNewView(std::size_t caret);

  // text put in place of the units from to to of the field's text (both the caret when nothing is
  // selected), or of the whole text when it is selected: a paste, a cut (no text). Within limit
  // units of text in all (0: no limit), never half a pair, as a field takes a paste. The field
  // shows the view at its end before the change is reported. read, when given, is called once
  // text has been read, before the report (the clipboard that holds it may close then).
  Report Insert(std::u16string_view text, std::size_t from, std::size_t to, std::size_t limit = 0,
                const std::function<void()>& read = nullptr);
  // text put in place of the units from to to of the whole text (assistive technology's edit,
  // wherever the view lies), as a paste is.
  Report Replace(std::u16string_view text, std::size_t from, std::size_t to);
  // Whether text put in place of the selection leaves the whole text one the field holds whole,
  // so that the field may take it itself.
  bool StaysWhole(std::size_t units) const;

  // The caret moved to a unit of the view with nothing selected: the view moves along when the
  // caret nears one of its ends, or it has grown past kViewMost.
  void CaretMoved(std::size_t caret);
  // The view around a unit of the whole text, the caret there (assistive technology moving it);
  // Home and End of a long text: the view at that end.
  void ShowAt(std::size_t unit);
  void ShowStart();
  void ShowEnd();

  // Select All, or a selection of all the field's text: one of the whole text, when long.
  void SelectedAll() { wholeSelected_ = Long(); }
  void SelectionChanged(bool allOfTheField) { wholeSelected_ = Long() && allOfTheField; }
  bool WholeSelected() const { return wholeSelected_; }

  // Longer than the field holds whole: the field shows a view.
  bool Long() const { return units_ > wholeUpTo_; }
  // The whole text's length in UTF-16 units.
  std::size_t Units() const { return units_; }
  // The whole text, or count units of it from the unit from, as the field's user sees it (for
  // copying it, and for what other programs read of the field).
  std::u16string WholeText() const;
  std::u16string Read(std::size_t from, std::size_t count) const;
  // Where the view starts in the whole text, in units.
  std::size_t ViewStart() const;
  const std::u16string& View() const { return view_; }

 private:
  const std::string& Whole() const;
  std::u16string Decoded(std::string_view part) const;
  std::size_t WholeOffset(std::size_t viewUnits) const;
  void ShowView(std::size_t caret);
  void ShowViewOf(std::string_view part, std::size_t partStart, std::size_t caret, bool surrogates,
                  bool anew = false);
  std::string Piece(std::size_t from, std::size_t to) const;
  Report Put(std::u16string_view text, std::size_t from, std::size_t to, std::size_t removedUnits,
             std::size_t limit, const std::function<void()>& read);
  bool ReportWhole(std::string wtf8, bool lone);
  Report Finish(bool taken, std::size_t units, bool wellFormed, std::optional<std::string> own,
                std::size_t caret);

  components::TEdit& edit_;
  FieldControl& control_;
  const PeerLife& life_;
  const std::size_t wholeUpTo_;
  const char32_t loneSurrogate_;
  // The whole text's length in UTF-16 units, and whether the layer's is well-formed UTF-8.
  std::size_t units_ = 0;
  bool wellFormed_ = true;
  // The whole text as the field was given it (WTF-8) while it has a lone surrogate.
  std::optional<std::string> own_;
  // The field's text (the view), and the bytes of the whole text it shows.
  std::u16string view_;
  std::size_t viewStart_ = 0;
  std::size_t viewEnd_ = 0;
  mutable std::optional<std::size_t> viewStartUnits_;
  // The selection was all of the view of a long text.
  bool wholeSelected_ = false;
};

}  // namespace kit
