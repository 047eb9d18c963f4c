#include "backends/kit/LongTextView.h"

#include <algorithm>
#include <utility>

#include "backends/kit/Unicode.h"
#include "components/Events.h"

namespace kit {

namespace {

// A malformed text made well formed: each malformed sequence a replacement character.
std::string Sanitized(std::string_view text) {
  return Utf16ToUtf8(std::u16string_view(Utf8ToUtf16<char16_t>(text)));
}

}  // namespace

LongTextView::LongTextView(components::TEdit& edit, FieldControl& control, const PeerLife& life,
                           std::size_t wholeUpTo, char32_t loneSurrogate)
    : edit_(edit),
      control_(control),
      life_(life),
      wholeUpTo_(std::max(wholeUpTo, kViewLength)),
      loneSurrogate_(loneSurrogate) {}

const std::string& LongTextView::Whole() const {
  return own_ ? *own_ : components::events::EditText(edit_);
}

std::u16string LongTextView::Decoded(std::string_view part) const {
  return own_ ? Wtf8ToUtf16(part) : Utf8ToUtf16<char16_t>(part);
}

void LongTextView::TextSet() {
  own_.reset();
  const std::string& text = components::events::EditText(edit_);
  const Utf8Measure measure = MeasureUtf8(text);
  units_ = measure.units;
  wellFormed_ = measure.wellFormed;
  wholeSelected_ = false;
  ShowViewOf(text, 0, text.size(), false);
}

void LongTextView::ShowAgain() {
  wholeSelected_ = false;
  // The field's text is no longer the view: shown anew, whatever the view was.
  view_.clear();
  ShowViewOf(Whole(), 0, Whole().size(), own_.has_value(), true);
}

std::size_t LongTextView::WholeOffset(std::size_t viewUnits) const {
  if (viewUnits >= view_.size()) return viewEnd_;
  return Utf8Forward(Whole(), viewStart_, viewUnits);
}

// Shows the part of the whole text around a caret position (a byte offset; all of the text when
// the field holds it whole), the caret there.
void LongTextView::ShowView(std::size_t caret) {
  ShowViewOf(Whole(), 0, caret, own_.has_value());
}

// The same, from a part of the whole text that starts at partStart and holds the caret (an
// offset in the part) and a view's length on either side of it, or up to the text's end: the
// text being made, before the layer has it (WTF-8 when surrogates).
void LongTextView::ShowViewOf(std::string_view part, std::size_t partStart, std::size_t caret,
                              bool surrogates, bool anew) {
  std::size_t start = 0;
  std::size_t end = part.size();
  std::size_t caretUnits = 0;
  if (Long()) {
    // Half the view before the caret; less at the text's end, where the view ends with it.
    start = Utf8Backward(part, caret, kViewLength / 2, &caretUnits);
    std::size_t units = 0;
    end = Utf8Forward(part, start, kViewLength, &units);
    if (end == part.size() && units < kViewLength) {
      start = Utf8Backward(part, end, kViewLength);
      caretUnits = MeasureUtf8(part.substr(start, caret - start)).units;
    }
  } else {
    caretUnits = MeasureUtf8(part.substr(0, caret)).units;
  }
  viewStart_ = partStart + start;
  viewEnd_ = partStart + end;
  viewStartUnits_.reset();
  const std::string_view shown = part.substr(start, end - start);
  std::u16string view = surrogates ? Wtf8ToUtf16(shown) : Utf8ToUtf16<char16_t>(shown);
  if (view == view_ && !anew) {
    control_.PlaceCaret(caretUnits);
    return;
  }
  view_ = std::move(view);
  control_.ShowText(view_, caretUnits);
}

// Bytes of the whole text, made well formed where the layer's is not.
std::string LongTextView::Piece(std::size_t from, std::size_t to) const {
  const std::string_view piece = std::string_view(Whole()).substr(from, to - from);
  return own_ || wellFormed_ ? std::string(piece) : Sanitized(piece);
}

// Reports a new whole text (WTF-8), kept here as well while it has a lone surrogate (lone). True
// when the layer took it.
bool LongTextView::ReportWhole(std::string wtf8, bool lone) {
  wellFormed_ = true;
  if (lone) {
    own_ = std::move(wtf8);
    return components::events::TextEdited(
        edit_, Utf16ToUtf8(std::u16string_view(Wtf8ToUtf16(*own_)), loneSurrogate_));
  }
  own_.reset();
  return components::events::TextEdited(edit_, std::move(wtf8));
}

// After a report: a change the layer dropped (the field takes no input) is taken back, the
// layer's text shown again with the caret at the change's place.
LongTextView::Report LongTextView::Finish(bool taken, std::size_t units, bool wellFormed,
                                          std::optional<std::string> own, std::size_t caret) {
  if (taken) return Report::kTaken;
  units_ = units;
  wellFormed_ = wellFormed;
  own_ = std::move(own);
  ShowView(std::min(caret, Whole().size()));
  return Report::kDropped;
}

// What differs between the view before and after the change, between their common beginning and
// end, is what changed; it goes into the whole text at its place.
LongTextView::Report LongTextView::Edited(std::u16string view) {
  const auto alive = life_.Watch();
  const std::size_t unitsBefore = units_;
  const bool wellFormedBefore = wellFormed_;
  std::optional<std::string> ownBefore = own_;
  viewStartUnits_.reset();
  if (wholeSelected_) {
    wholeSelected_ = false;
    units_ = view.size();
    std::string whole = Utf16ToWtf8(view);
    viewStart_ = 0;
    viewEnd_ = whole.size();
    view_ = std::move(view);
    const bool lone = HasLoneSurrogateWtf8(whole);
    const bool taken = ReportWhole(std::move(whole), lone);
    if (!alive) return Report::kGone;
    return Finish(taken, unitsBefore, wellFormedBefore, std::move(ownBefore), 0);
  }
  const std::u16string_view before = view_;
  const std::size_t shorter = std::min(before.size(), view.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == view[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == view[view.size() - 1 - tail])
    ++tail;
  // Never half of a surrogate pair on either side of the change.
  if (head > 0 && IsHighSurrogate(before[head - 1])) --head;
  if (tail > 0 && IsLowSurrogate(before[before.size() - tail])) --tail;
  const std::size_t removedUnits = before.size() - head - tail;
  const std::size_t insertedUnits = view.size() - head - tail;
  const std::string& old = Whole();
  const std::size_t from = WholeOffset(head);
  const std::size_t to = Utf8Forward(old, from, removedUnits);
  const std::u16string_view inserted = std::u16string_view(view).substr(head, insertedUnits);
  units_ = units_ - removedUnits + insertedUnits;
  bool taken = false;
  if (wellFormed_ && !own_ && !HasLoneSurrogate(inserted)) {
    const std::string bytes = Utf16ToUtf8(inserted, loneSurrogate_);
    viewEnd_ = viewEnd_ - (to - from) + bytes.size();
    view_ = std::move(view);
    taken = components::events::TextReplaced(edit_, from, to - from, bytes);
  } else {
    // The whole text made again: a malformed one made well formed as the view shows it, the
    // change kept as given.
    std::string whole = Piece(0, viewStart_);
    const std::size_t start = whole.size();
    whole += Piece(viewStart_, from);
    whole += Utf16ToWtf8(inserted);
    whole += Piece(to, viewEnd_);
    const std::size_t end = whole.size();
    whole += Piece(viewEnd_, old.size());
    viewStart_ = start;
    viewEnd_ = end;
    view_ = std::move(view);
    const bool lone = HasLoneSurrogateWtf8(whole);
    taken = ReportWhole(std::move(whole), lone);
  }
  if (!alive) return Report::kGone;
  return Finish(taken, unitsBefore, wellFormedBefore, std::move(ownBefore), from);
}

bool LongTextView::NeedsNewView() const {
  if (Long()) return view_.size() > kViewMost;
  return viewStart_ != 0 || viewEnd_ != Whole().size();
}

void LongTextView::ShowNewView(std::size_t caret) {
  ShowView(WholeOffset(caret));
}

bool LongTextView::StaysWhole(std::size_t units) const {
  return !Long() && units_ + units <= wholeUpTo_;
}

LongTextView::Report LongTextView::Insert(std::u16string_view text, std::size_t from,
                                          std::size_t to, std::size_t limit,
                                          const std::function<void()>& read) {
  if (wholeSelected_) {
    wholeSelected_ = false;
    return Put(text, 0, Whole().size(), units_, limit, read);
  }
  return Put(text, WholeOffset(from), WholeOffset(to), to - from, limit, read);
}

LongTextView::Report LongTextView::Replace(std::u16string_view text, std::size_t from,
                                           std::size_t to) {
  wholeSelected_ = false;
  const std::string& whole = Whole();
  from = std::min(from, units_);
  to = std::clamp(to, from, units_);
  const std::size_t first = Utf8Forward(whole, 0, from);
  std::size_t removedUnits = 0;
  const std::size_t last = Utf8Forward(whole, first, to - from, &removedUnits);
  return Put(text, first, last, removedUnits, 0, nullptr);
}

// Puts text in place of the bytes from to to of the whole text, removedUnits units of it.
LongTextView::Report LongTextView::Put(std::u16string_view text, std::size_t from, std::size_t to,
                                       std::size_t removedUnits, std::size_t limit,
                                       const std::function<void()>& read) {
  const std::string& old = Whole();
  const std::size_t kept = units_ - std::min(removedUnits, units_);
  if (limit > 0 && text.size() + kept > limit) {
    std::size_t room = limit > kept ? limit - kept : 0;
    if (room > 0 && IsHighSurrogate(text[room - 1]) && IsLowSurrogate(text[room])) --room;
    text = text.substr(0, room);
  }
  if (text.empty() && from == to) return Report::kTaken;
  const auto alive = life_.Watch();
  const std::size_t unitsBefore = units_;
  const bool wellFormedBefore = wellFormed_;
  std::optional<std::string> ownBefore = own_;
  units_ = kept + text.size();
  const bool all = from == 0 && to == old.size();
  if (all || !wellFormed_ || own_ || HasLoneSurrogate(text)) {
    // All of it replaced (a paste over Select All): the pasted text itself, moved into the layer.
    // Or a whole text made again, as in Edited.
    std::string whole;
    std::size_t caret = 0;
    if (all) {
      whole = Utf16ToWtf8(text);
      caret = whole.size();
    } else {
      whole = Piece(0, from);
      whole += Utf16ToWtf8(text);
      caret = whole.size();
      whole += Piece(to, old.size());
    }
    if (read) read();
    const bool lone = HasLoneSurrogateWtf8(whole);
    ShowViewOf(whole, 0, caret, lone);
    const bool taken = ReportWhole(std::move(whole), lone);
    if (!alive) return Report::kGone;
    return Finish(taken, unitsBefore, wellFormedBefore, std::move(ownBefore), from);
  }
  // The new text around the caret, a view's length on either side: the end of what was
  // inserted (after what comes before it when it is shorter), then what comes after it.
  const std::string bytes = Utf16ToUtf8(text, loneSurrogate_);
  if (read) read();
  std::string part;
  std::size_t partStart = 0;
  if (text.size() >= kViewLength) {
    const std::size_t cut = Utf8Backward(bytes, bytes.size(), kViewLength);
    part = bytes.substr(cut);
    partStart = from + cut;
  } else {
    partStart = Utf8Backward(old, from, kViewLength - text.size());
    part = old.substr(partStart, from - partStart);
    part += bytes;
  }
  const std::size_t caret = part.size();
  part.append(old, to, Utf8Forward(old, to, kViewLength) - to);
  ShowViewOf(part, partStart, caret, false);
  const bool taken = components::events::TextReplaced(edit_, from, to - from, bytes);
  if (!alive) return Report::kGone;
  const Report report = Finish(taken, unitsBefore, wellFormedBefore, std::move(ownBefore), from);
  // A text the field holds whole shows whole, unless the report gave the field a new text.
  if (report == Report::kTaken && NeedsNewView()) ShowView(from + bytes.size());
  return report;
}

void LongTextView::CaretMoved(std::size_t caret) {
  if (!Long()) return;
  const bool nearStart = caret < kViewMargin && viewStart_ > 0;
  const bool nearEnd = caret + kViewMargin > view_.size() && viewEnd_ < Whole().size();
  if (nearStart || nearEnd || view_.size() > kViewMost) ShowView(WholeOffset(caret));
}

void LongTextView::ShowAt(std::size_t unit) {
  wholeSelected_ = false;
  ShowView(Utf8Forward(Whole(), 0, unit));
}

void LongTextView::ShowStart() {
  wholeSelected_ = false;
  ShowView(0);
}

void LongTextView::ShowEnd() {
  wholeSelected_ = false;
  ShowView(Whole().size());
}

std::u16string LongTextView::WholeText() const {
  return Decoded(Whole());
}

std::u16string LongTextView::Read(std::size_t from, std::size_t count) const {
  const std::size_t start = ViewStart();
  if (from >= start && from - start <= view_.size() && count <= view_.size() - (from - start))
    return view_.substr(from - start, count);
  const std::string& whole = Whole();
  const std::size_t first = Utf8Forward(whole, 0, from);
  const std::size_t last = Utf8Forward(whole, first, count);
  return Decoded(std::string_view(whole).substr(first, last - first));
}

std::size_t LongTextView::ViewStart() const {
  if (!viewStartUnits_)
    viewStartUnits_ = MeasureUtf8(std::string_view(Whole()).substr(0, viewStart_)).units;
  return *viewStartUnits_;
}

}  // namespace kit
