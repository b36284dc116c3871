/*
 * Lays out and draws GUI items, and answers their clicks, within the item's own call. BeginFrame
 * turns the held pointer into press and release edges and resets the layout; an item then gets its
 * rectangle from Place, a clickable one asks Press for its state, and its quads are appended after
 * that. The active id, the focus and the item order tie one frame to the next, and EndFrame
 * settles them once the items have run. Distances are pixels with y up, so rows go down by
 * subtracting.
 */
#include "engine/ui/GuiContext.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/EngineContext.h"
#include "engine/ui/Font.h"

namespace fw {

struct GuiState {
  GuiContext* current = nullptr;
};

namespace {

GuiState& G() { return EngineContext::Of(&EngineContext::gui); }

constexpr uint32_t kFnvBasis = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// FNV-1a over the bytes. The seed is the hash so far, so starting a label from a scope's hash
// mixes in the scope without joining any strings.
uint32_t Hash(std::string_view inText, uint32_t inSeed) {
  uint32_t h = inSeed;
  for (char c : inText) {
    h ^= static_cast<uint8_t>(c);
    h *= kFnvPrime;
  }
  return h;
}

// The next code point of UTF-8 text; a broken sequence reads as '?'.
int NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<uint8_t>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte's high bits give the number of continuation bytes. With 0xC3 0xA9, extra is 1,
  // the mask 0x3F >> 1 leaves 3, and (3 << 6) | 0x29 makes 0xE9.
  int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  int cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so it is read again as the start of the
    // next character.
    if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
  }
  return cp;
}

bool Key(int key) { return Input::GetKeyDown(key) || Input::GetTakenKeyDown(key); }
bool Held(int key) { return Input::GetKey(key) || Input::GetTakenKey(key); }

}  // namespace

GuiInput GuiInput::FromEngine() {
  GuiInput in;
  in.pointer = Input::mousePosition();
  in.pointerDown = Input::GetMouseButton(0);
  const bool shift = Held(kKeyLeftShift) || Held(kKeyRightShift);
  in.next = Key(kKeyTab) && !shift;
  in.previous = Key(kKeyTab) && shift;
  in.up = Key(kKeyUpArrow);
  in.down = Key(kKeyDownArrow);
  in.left = Key(kKeyLeftArrow);
  in.right = Key(kKeyRightArrow);
  in.activate = Key(kKeyReturn) || Key(kKeyKeypadEnter);
  return in;
}

GuiContext::GuiContext() {
  // Room for a busy panel, so the first frames do not grow the lists one by one.
  mQuads.reserve(2048);
  mOrder.reserve(64);
  mOrderNow.reserve(64);
  mIdStack.reserve(8);
}

GuiContext::~GuiContext() {
  if (EngineContext::Find() && G().current == this) G().current = nullptr;
}

GuiContext* GuiContext::Current() { return G().current; }
void GuiContext::SetCurrent(GuiContext* inContext) { G().current = inContext; }

void GuiContext::BeginFrame(const GuiInput& inInput, Vector2 inScreenSize) {
  mInput = inInput;
  mPointerPressed = inInput.pointerDown && !mPointerWasDown;
  mPointerReleased = !inInput.pointerDown && mPointerWasDown;
  mPointerWasDown = inInput.pointerDown;
  mScreen = inScreenSize;
  mHot = 0;
  mActiveSeen = false;
  mOrderNow.clear();
  // A PushId left open last frame must not change this frame's ids.
  mIdStack.clear();
  mQuads.clear();
  mInPanel = false;
  mLeft = style.padding;
  mRight = inScreenSize.x - style.padding;
  mCursor = {mLeft, inScreenSize.y - style.padding};
  mBottom = mCursor.y;
  mRowTop = mCursor.y;
  mSameLine = false;
  mLast = Rect();
}

void GuiContext::EndFrame() {
  // The item the pointer went down on is gone: nothing is pressed any more.
  if (!mActiveSeen) mActive = 0;
  // Swapping keeps the storage of both lists. The items have drawn by now, so a focus moved below
  // shows from the next frame.
  mOrder.swap(mOrderNow);
  mOrderNow.clear();
  if (mOrder.empty()) {
    mFocus = 0;
    return;
  }
  auto it = std::find(mOrder.begin(), mOrder.end(), mFocus);
  if (it == mOrder.end()) {
    // No focus yet, or its item went: the first item takes it.
    mFocus = mOrder.front();
    return;
  }
  const int step = ((mInput.next || mInput.down) ? 1 : 0) - ((mInput.previous || mInput.up) ? 1 : 0);
  if (step == 0) return;
  const int n = static_cast<int>(mOrder.size());
  const int i = static_cast<int>(it - mOrder.begin());
  // The second % n brings a negative remainder back into range: from item 0 of 3, step -1 gives
  // (-1 + 3) % 3 = 2, the last item.
  mFocus = mOrder[static_cast<size_t>(((i + step) % n + n) % n)];
}

void GuiContext::PushId(std::string_view inScope) {
  // An entry is the hash of the whole path of scopes, so popping it restores the outer scope at
  // once.
  mIdStack.push_back(Hash(inScope, mIdStack.empty() ? kFnvBasis : mIdStack.back()));
}

void GuiContext::PushId(int inScope) {
  char digits[16];
  int n = 0;
  unsigned v = static_cast<unsigned>(inScope);
  // Digits come out lowest first and are reversed below; do-while lets 0 give one digit. PushId(7)
  // opens the same scope as PushId("7").
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && n < 15);
  std::reverse(digits, digits + n);
  PushId(std::string_view(digits, static_cast<size_t>(n)));
}

void GuiContext::PopId() {
  if (!mIdStack.empty()) mIdStack.pop_back();
}

GuiId GuiContext::IdOf(std::string_view inLabel) const {
  GuiId id = Hash(inLabel, mIdStack.empty() ? kFnvBasis : mIdStack.back());
  // 0 means "none".
  return id == 0 ? 1 : id;
}

std::string_view GuiContext::Shown(std::string_view inLabel) {
  const size_t cut = inLabel.find("##");
  return cut == std::string_view::npos ? inLabel : inLabel.substr(0, cut);
}

// Options are applied in order, so the last of a kind counts. With a natural width of 100, a
// maximum of 60 and a minimum of 80, the width goes 100, 60, 80. Negative sizes end as 0.
Vector2 GuiContext::ResolveSize(GuiOptions inOptions, Vector2 inNatural) {
  float minW = 0.0f, maxW = INFINITY, minH = 0.0f, maxH = INFINITY;
  float w = inNatural.x, h = inNatural.y;
  bool fixedW = false, fixedH = false;
  for (const GuiLayoutOption& o : inOptions) {
    switch (o.kind) {
      case GuiLayoutOption::Kind::kWidth:
        w = o.value;
        fixedW = true;
        break;
      case GuiLayoutOption::Kind::kHeight:
        h = o.value;
        fixedH = true;
        break;
      case GuiLayoutOption::Kind::kMinWidth:
        minW = o.value;
        break;
      case GuiLayoutOption::Kind::kMaxWidth:
        maxW = o.value;
        break;
      case GuiLayoutOption::Kind::kMinHeight:
        minH = o.value;
        break;
      case GuiLayoutOption::Kind::kMaxHeight:
        maxH = o.value;
        break;
    }
  }
  // The upper bound first, so a lower bound above it wins.
  if (!fixedW) w = std::max(std::min(w, maxW), minW);
  if (!fixedH) h = std::max(std::min(h, maxH), minH);
  return {std::max(0.0f, w), std::max(0.0f, h)};
}

float GuiContext::lineHeight() const {
  if (!mFont) return std::round(static_cast<float>(style.fontSize) * 1.2f);
  const Font::Atlas& atlas = mFont->AtlasFor(style.fontSize);
  return std::round(atlas.ascent - atlas.descent);
}

float GuiContext::TextWidth(std::string_view inText) const {
  float w = 0.0f;
  if (!mFont) {
    for (size_t i = 0; i < inText.size();) {
      NextCodePoint(inText, i);
      w += std::round(static_cast<float>(style.fontSize) * 0.6f);
    }
    return w;
  }
  const Font::Atlas& atlas = mFont->AtlasFor(style.fontSize);
  int previous = -1;
  for (size_t i = 0; i < inText.size();) {
    const int cp = NextCodePoint(inText, i);
    // The same kerning and advances as in DrawText; the two must stay in step or centred text
    // drifts.
    if (previous >= 0) w += mFont->Kerning(previous, cp, atlas.pixelSize);
    w += atlas.Find(cp).advance;
    previous = cp;
  }
  return std::ceil(w);
}

Vector2 GuiContext::ItemSize(std::string_view inText, GuiOptions inOptions) const {
  return ResolveSize(inOptions, {TextWidth(inText) + 2.0f * style.padding, lineHeight() + style.padding});
}

Rect GuiContext::Place(Vector2 inSize) {
  float x = mLeft, top = mCursor.y;
  // SameLine holds for one item and needs a last item of some width; otherwise a new row starts.
  if (mSameLine && mLast.width > 0.0f) {
    x = mLast.xMax() + style.spacing;
    top = mRowTop;
  }
  mSameLine = false;
  const Rect r(x, top - inSize.y, inSize.x, inSize.y);
  mRowTop = top;
  // The lowest edge so far, so the next row clears the tallest item of this one. With spacing 4
  // and a row top at 594, items 20 and 30 high end at 574 and 564, and the cursor goes to 560.
  mBottom = std::min(mBottom, r.y);
  mCursor.y = mBottom - style.spacing;
  mLast = r;
  return r;
}

void GuiContext::SameLine() { mSameLine = true; }

void GuiContext::BeginPanel(Vector2 inTopLeft, float inWidth) {
  mInPanel = true;
  mPanelTopLeft = inTopLeft;
  mLeft = inTopLeft.x + style.padding;
  mRight = inTopLeft.x + inWidth - style.padding;
  mCursor = {mLeft, inTopLeft.y - style.padding};
  mBottom = mCursor.y;
  mRowTop = mCursor.y;
  mSameLine = false;
  mLast = Rect();
  // An index rather than a pointer, as the list may move when items add quads. The backing is
  // pushed before the items so that it lies beneath them.
  mPanelQuad = mQuads.size();
  // Its height is known at EndPanel.
  mQuads.push_back({Rect(inTopLeft.x, inTopLeft.y, inWidth, 0.0f), {0, 0}, {1, 1}, style.panel, nullptr});
}

void GuiContext::EndPanel() {
  if (!mInPanel) return;
  mInPanel = false;
  UiQuad& backing = mQuads[mPanelQuad];
  // The bottom lies one padding below the lowest item: a top of 500, an mBottom of 440 and padding
  // 6 give a bottom of 434 and a height of 66.
  const float bottom = mBottom - style.padding;
  backing.rect = Rect(mPanelTopLeft.x, bottom, mRight + style.padding - mPanelTopLeft.x, mPanelTopLeft.y - bottom);
  mCursor = {mPanelTopLeft.x, bottom - style.spacing};
  mLeft = style.padding;
  mRight = mScreen.x - style.padding;
  mBottom = mCursor.y;
}

void GuiContext::DrawRect(const Rect& inRect, const Color& inColor) {
  mQuads.push_back({inRect, {0, 0}, {1, 1}, inColor, nullptr});
}

// The bars lie outside r. The horizontal ones take the corners and the vertical ones stop at r's
// height, so no pixel is covered twice, which a translucent colour would show.
void GuiContext::DrawFrame(const Rect& r, float w, const Color& c) {
  DrawRect(Rect(r.x - w, r.y - w, r.width + 2 * w, w), c);
  DrawRect(Rect(r.x - w, r.yMax(), r.width + 2 * w, w), c);
  DrawRect(Rect(r.x - w, r.y, w, r.height), c);
  DrawRect(Rect(r.xMax(), r.y, w, r.height), c);
}

void GuiContext::DrawText(std::string_view inText, const Rect& inRect, bool inCentered) {
  if (!mFont || inText.empty()) return;
  const Font::Atlas& atlas = mFont->AtlasFor(style.fontSize);
  Texture* texture = atlas.texture.get();
  const float width = TextWidth(inText);
  float x = std::round(inCentered ? inRect.x + (inRect.width - width) * 0.5f : inRect.x + style.padding);
  const float textHeight = atlas.ascent - atlas.descent;
  // The space left over is split above and below, then ascent leads down to the baseline. For a
  // rectangle from 100 to 129, ascent 15 and descent -4: 129 - 5 - 15 = 109.
  const float baseline = std::round(inRect.yMax() - (inRect.height - textHeight) * 0.5f - atlas.ascent);
  int previous = -1;
  for (size_t i = 0; i < inText.size();) {
    const int cp = NextCodePoint(inText, i);
    if (previous >= 0) x += mFont->Kerning(previous, cp, atlas.pixelSize);
    const Font::Glyph& g = atlas.Find(cp);
    if (g.x1 > g.x0 && g.y1 > g.y0)
      mQuads.push_back(
          {Rect(x + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0), {g.u0, g.v0}, {g.u1, g.v1}, style.text, texture});
    x += g.advance;
    previous = cp;
  }
}

bool GuiContext::Press(GuiId inId, const Rect& inRect) {
  const bool inside = inRect.Contains(mInput.pointer);
  // While another item is held down, this one does not light up under the pointer.
  if (inside && (mActive == 0 || mActive == inId)) mHot = inId;
  mOrderNow.push_back(inId);
  bool clicked = false;
  if (mActive == inId) {
    mActiveSeen = true;
    if (!mInput.pointerDown) {
      // A click is a press and a release over the same item.
      clicked = inside;
      mActive = 0;
    }
  } else if (mActive == 0 && inside && mPointerPressed) {
    // Taken on the press edge alone, so a pointer already held down that slides onto the item does
    // not press it.
    mActive = inId;
    mActiveSeen = true;
    mFocus = inId;
  }
  if (mFocus == inId && mInput.activate) clicked = true;
  return clicked;
}

void GuiContext::DrawItem(GuiId inId, const Rect& inRect, std::string_view inText, bool inCentered) {
  // Needs Press to have run, as it shows the state set there. An item held down but left by the
  // pointer is no longer hot and falls back to the plain button colour.
  const Color& backing = (mActive == inId && mHot == inId) ? style.pressed : mHot == inId ? style.hot : style.button;
  DrawRect(inRect, backing);
  if (mFocus == inId) DrawFrame(inRect, style.focusWidth, style.focus);
  DrawText(inText, inRect, inCentered);
}

void GuiContext::Label(std::string_view inText, GuiOptions inOptions) {
  const Vector2 size = ResolveSize(inOptions, {TextWidth(inText) + 2.0f * style.padding, lineHeight() + style.padding});
  DrawText(inText, Place(size), false);
}

void GuiContext::Box(std::string_view inContent, GuiOptions inOptions) {
  const Rect r = Place(ItemSize(inContent, inOptions));
  DrawRect(r, style.box);
  DrawText(inContent, r, true);
}

bool GuiContext::Button(std::string_view inLabel, GuiOptions inOptions) {
  const std::string_view shown = Shown(inLabel);
  const GuiId id = IdOf(inLabel);
  const Rect r = Place(ItemSize(shown, inOptions));
  const bool clicked = Press(id, r);
  DrawItem(id, r, shown, true);
  return clicked;
}

bool GuiContext::Cycle(std::string_view inLabel, std::span<const std::string_view> inChoices, int& ioIndex,
                       bool inWraps, GuiOptions inOptions) {
  const int n = static_cast<int>(inChoices.size());
  const int before = ioIndex;
  if (n == 0) return false;
  ioIndex = std::clamp(ioIndex, 0, n - 1);
  const std::string_view shown = Shown(inLabel);
  // "label: < choice >", written straight into a fixed buffer so nothing is allocated.
  char text[160];
  size_t len = 0;
  auto put = [&](std::string_view s) {
    const size_t k = std::min(s.size(), sizeof text - len);
    std::copy_n(s.data(), k, text + len);
    len += k;
  };
  put(shown);
  put(": < ");
  put(inChoices[static_cast<size_t>(ioIndex)]);
  put(" >");
  const std::string_view line(text, len);
  const GuiId id = IdOf(inLabel);
  const Rect r = Place(ItemSize(line, inOptions));
  int step = Press(id, r) ? 1 : 0;
  if (mFocus == id) step += (mInput.right ? 1 : 0) - (mInput.left ? 1 : 0);
  if (step != 0) {
    const int to = ioIndex + step;
    // With 4 choices, 3 + 1 wraps to 0 and 0 - 1 to 3; clamped, both stay put.
    ioIndex = inWraps ? ((to % n) + n) % n : std::clamp(to, 0, n - 1);
  }
  DrawItem(id, r, line, false);
  // Compared with the value passed in, so bringing a stray index into range also counts as a
  // change. The line drawn was built before the step and shows the new choice next frame.
  return ioIndex != before;
}

bool GuiContext::Toggle(std::string_view inLabel, bool& ioOn, GuiOptions inOptions) {
  const std::string_view shown = Shown(inLabel);
  char text[160];
  const std::string_view mark = ioOn ? "[x] " : "[ ] ";
  size_t len = std::min(shown.size(), sizeof text - mark.size());
  std::copy_n(mark.data(), mark.size(), text);
  std::copy_n(shown.data(), len, text + mark.size());
  const std::string_view line(text, mark.size() + len);
  const GuiId id = IdOf(inLabel);
  const Rect r = Place(ItemSize(line, inOptions));
  const bool flipped = Press(id, r);
  if (flipped) ioOn = !ioOn;
  DrawItem(id, r, line, false);
  return flipped;
}

}  // namespace fw
