/*
 * Holds a text field's content and format, and measures it lazily. Setters that affect layout end
 * in changed(), which marks the metrics dirty and drops the paint cache; the next reader of lines,
 * text size or scroll limits runs measure(). Text that comes from a catalogue key may also have a
 * fit pending, in which the font shrinks until the text fits the box. That fit runs on the first
 * measurement, or before a setter changes what it depends on, so the result is the same however
 * late it happens.
 */
#include <algorithm>

#include "runtime/Clip.h"
#include "runtime/TextLayout.h"
#include "runtime/Texts.h"

namespace rt {

void TextField::willChange() {
    if (owner_) owner_->touch();
}

void TextField::setFrom(const TextDef& d) {
    willChange();
    fitPending_ = false;  // everything is set again below
    key_ = d.key;
    reveal_ = d.reveal;
    text_ = RevealedText(d.text, reveal_);
    selBegin_ = selEnd_ = 0;
    font_ = d.font;
    size_ = d.size;
    color_ = (uint32_t(d.color.r) << 16) | (uint32_t(d.color.g) << 8) | d.color.b;
    bold_ = d.bold;
    align_ = d.align == "center"  ? TextAlign::Center
             : d.align == "right" ? TextAlign::Right
                                  : TextAlign::Left;
    width_ = d.width;
    height_ = d.height;
    wordWrap_ = d.wordWrap;
    multiline_ = d.multiline;
    input_ = d.input;
    autoSize_ = d.autoSize == "left"     ? AutoSize::Left
                : d.autoSize == "center" ? AutoSize::Center
                : d.autoSize == "right"  ? AutoSize::Right
                                         : AutoSize::None;
    // Must be set before fillKeyed(), which restarts the size from it.
    keyedSize_ = size_;
    if (key_.empty())
        changed();
    else
        fillKeyed();
}

// Settling first means plain text inherits the size the keyed text was shrunk to. Clearing the key
// makes later refill() calls leave this text alone.
void TextField::setText(std::string t) {
    settle();
    if (t != text_ || hasSelection()) willChange();
    key_ = SharedText();
    text_ = std::move(t);
    selBegin_ = selEnd_ = 0;
    changed();
}

// Bounds are byte offsets into UTF-8 text, clamped to its length. A reversed pair collapses to an
// empty selection at begin. The metrics and kept layout stay valid, so changed() is not called.
void TextField::setSelection(size_t begin, size_t end) {
    settle();
    // A bound inside a letter moves back to the letter's start.
    auto letterStart = [this](size_t at) {
        at = std::min(at, text_.size());
        while (at > 0 && at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
        return at;
    };
    begin = letterStart(begin);
    end = std::max(begin, letterStart(end));
    if (begin == selBegin_ && end == selEnd_) return;
    willChange();
    selBegin_ = begin;
    selEnd_ = end;
}

// Settling first cuts a partly revealed text, so the addition follows the letters shown. The
// selection stays, as its offsets still point at the same bytes.
void TextField::appendText(const std::string& t) {
    settle();
    if (!t.empty()) willChange();
    key_ = SharedText();
    text_ += t;
    changed();
}

void TextField::setKey(const std::string& ref, double reveal) {
    settle();  // the new text starts from the size the old one was fitted to
    key_ = ref;
    reveal_ = reveal;
    keyedSize_ = size_;
    fillKeyed();
}

// Fetches the key's text again and fits it from keyedSize_, so a shorter text can regain size lost
// to a longer one.
void TextField::refill() {
    if (key_.empty()) return;
    fillKeyed();
}

bool TextField::holdsText() const {
    return maxScrollV() == 1 && (wordWrap_ || textWidth() <= width_ - 2 * kGutter);
}

void TextField::fillKeyed() {
    willChange();
    text_ = Texts().shown(key_);
    selBegin_ = selEnd_ = 0;
    size_ = keyedSize_;
    // An auto-sized field moves its clip as it is measured: it fits at once.
    fitPending_ = autoSize_ == AutoSize::None;
    changed();
    if (!fitPending_) fit();
}

void TextField::settle() const {
    if (!fitPending_) return;
    // Cleared before fit(), whose measurements call settle() again and would otherwise recurse
    // without end.
    fitPending_ = false;
    fit();
}

void TextField::fit() const {
    // The size is chosen for the whole text, so that a text typed out letter
    // by letter keeps one size.
    const double smallest = keyedSize_ * kSmallestFit;
    // Each step takes 8% off: 20 becomes 18.4, then 16.928. The max() lands exactly on the
    // smallest size, which ends the loop even if the text still overflows.
    while (!holdsText() && size_ > smallest) {
        size_ = std::max(smallest, size_ * 0.92);
        changed();
    }
    if (reveal_ < 1) {
        text_ = RevealedText(text_, reveal_);
        changed();
    }
}

void TextField::setSize(double px) {
    settle();
    // Written as a negation so that NaN is refused too.
    if (!(px > 0)) return;
    willChange();
    size_ = keyedSize_ = px;
    changed();
}

void TextField::setFont(const std::string& f) {
    settle();
    willChange();
    font_ = f;
    changed();
}

void TextField::setBold(bool b) {
    settle();
    willChange();
    bold_ = b;
    changed();
}

void TextField::setAlign(TextAlign a) {
    settle();
    willChange();
    align_ = a;
    changed();
}

void TextField::setWordWrap(bool w) {
    settle();
    willChange();
    wordWrap_ = w;
    changed();
}

// Colour is applied at drawing time, so neither a settled fit nor a new layout is needed.
void TextField::setColor(uint32_t rgb) {
    if (rgb != color_) willChange();
    color_ = rgb;
}

void TextField::setMultiline(bool m) {
    if (m != multiline_) willChange();
    multiline_ = m;
}

void TextField::setAutoSize(AutoSize a) {
    settle();
    willChange();
    autoSize_ = a;
    changed();
}

double TextField::width() const {
    return width_;
}
double TextField::height() const {
    return height_;
}

void TextField::setWidth(double w) {
    settle();
    if (!(w >= 0)) return;
    // Without wrapping, an auto-sized width is derived from the text. With wrapping, the width is
    // accepted and the height follows it.
    if (autoSize_ != AutoSize::None && !wordWrap_) return;
    willChange();
    width_ = w;
    changed();
}

void TextField::setHeight(double h) {
    settle();
    if (!(h >= 0) || autoSize_ != AutoSize::None) return;
    willChange();
    height_ = h;
    changed();
}

void TextField::changed() const {
    dirty_ = true;
    paintCache_.reset();
    if (autoSize_ != AutoSize::None) applyAutoSize();
}

void TextField::measure() const {
    settle();
    if (!dirty_) return;
    TextStyle st;
    st.font = font_.str();
    st.size = size_;
    st.bold = bold_;
    st.align = align_;
    // At least 1, because a wrap width of 0 means no wrapping.
    st.wrapWidth = wordWrap_ ? std::max(1.0, width_ - 2 * kGutter) : 0;
    TextMetrics m = MeasureText(text_, st);
    textW_ = text_.empty() ? 0 : m.width;
    textH_ = text_.empty() ? 0 : m.height;
    lines_ = std::move(m.lines);
    dirty_ = false;
}

void TextField::applyAutoSize() const {
    measure();
    if (!wordWrap_) {
        double old = width_;
        width_ = textW_ + 2 * kGutter;
        if (owner_) {
            // Shrinking from 100 to 60 at scale 1 gives a shift of 40: a centred field moves right
            // by 20 and a right-aligned one by 40, keeping its anchor in place.
            double shift = (old - width_) * owner_->scaleX_;
            if (autoSize_ == AutoSize::Center) owner_->x_ += shift / 2;
            if (autoSize_ == AutoSize::Right) owner_->x_ += shift;
        }
    }
    height_ = textH_ + 2 * kGutter;
}

double TextField::textWidth() const {
    measure();
    return textW_;
}

double TextField::textHeight() const {
    measure();
    return textH_;
}

int TextField::numLines() const {
    measure();
    return std::max(1, static_cast<int>(lines_.size()));
}

const std::vector<TextLineInfo>& TextField::lines() const {
    measure();
    return lines_;
}

namespace {

// How many lines, from `first`, fit in `room` (at least one).
int FitFrom(const std::vector<TextLineInfo>& lines, int first, double room) {
    int n = 0;
    double top = lines[first].y;
    for (size_t i = first; i < lines.size(); ++i, ++n)
        if (lines[i].y + lines[i].height - top > room + 0.01) break;
    return std::max(1, n);
}

}  // namespace

// With five lines of height 18 and room for 40, two lines fit, so the result is 4. FitFrom()
// returns at least 1, so the last line is reachable even in a tiny box.
int TextField::maxScrollV() const {
    measure();
    int n = static_cast<int>(lines_.size());
    if (n <= 1) return 1;
    double room = height_ - 2 * kGutter;
    // The first line from which the rest of the text fits.
    for (int first = 0; first < n; ++first)
        if (FitFrom(lines_, first, room) >= n - first) return first + 1;
    return n;
}

int TextField::scrollV() const {
    // The stored position can exceed the limit after the text shrinks, so it is clamped on each
    // read.
    return std::clamp(scrollV_, 1, maxScrollV());
}

void TextField::setScrollV(int line) {
    int v = std::clamp(line, 1, maxScrollV());
    if (v != scrollV_) willChange();
    scrollV_ = v;
}

int TextField::bottomScrollV() const {
    measure();
    if (lines_.empty()) return 1;
    int first = scrollV() - 1;
    return first + FitFrom(lines_, first, height_ - 2 * kGutter);
}

int TextField::lineIndexAtPoint(double x, double y) const {
    if (x < 0 || y < 0 || x > width_ || y > height_) return -1;
    measure();
    if (lines_.empty()) return -1;
    int first = scrollV() - 1;
    // Converts to text coordinates, where the first visible line starts at its own y. The result
    // is a zero-based index, unlike the one-based scroll positions.
    double yy = y - kGutter + lines_[first].y;
    for (size_t i = first; i < lines_.size(); ++i)
        if (yy >= lines_[i].y && yy < lines_[i].y + lines_[i].height) return static_cast<int>(i);
    return -1;
}

}  // namespace rt
