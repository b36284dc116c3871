#pragma once
// A small immediate-mode GUI for tools over the game (the debug overlay). Each frame the caller says
// what is on the screen, item by item, between BeginFrame and EndFrame; an item call draws the item and
// answers at once whether it was clicked. The context keeps everything that lasts between frames: the
// item under the pointer (hot), the one the pointer went down on (active), the keyboard focus and the
// order the items came in, the layout cursor and the input of this frame. Items are known by ids made
// from their labels ("Start##server": shown "Start", known by the whole label), inside PushId scopes.
// What it draws is a list of screen quads (y up, pixels) that a GuiLayer puts over the picture; the
// lists keep their room from frame to frame, so a frame like the last allocates nothing.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace fw {

class Font;

using GuiId = uint32_t;

// What the GUI reads of one frame: the pointer, and the navigation keys pressed this frame.
struct GuiInput {
  Vector2 pointer;
  bool pointerDown = false;  // held now
  bool next = false;         // Tab
  bool previous = false;     // Shift+Tab
  bool up = false, down = false, left = false, right = false;
  bool activate = false;  // Return, keypad Enter, a gamepad's A

  // This frame's engine input: the mouse (or a scripted pointer), Tab, the arrows (a gamepad's d-pad and
  // stick press them) and Return, whether a panel has taken the keys (Input::TakeKeys) or not.
  static GuiInput FromEngine();
};

// A size rule for one item, as the layout takes it: a fixed width or height, or bounds on either.
struct GuiLayoutOption {
  enum class Kind { kWidth, kHeight, kMinWidth, kMaxWidth, kMinHeight, kMaxHeight };
  Kind kind = Kind::kWidth;
  float value = 0.0f;

  static GuiLayoutOption Width(float v) { return {Kind::kWidth, v}; }
  static GuiLayoutOption Height(float v) { return {Kind::kHeight, v}; }
  static GuiLayoutOption MinWidth(float v) { return {Kind::kMinWidth, v}; }
  static GuiLayoutOption MaxWidth(float v) { return {Kind::kMaxWidth, v}; }
  static GuiLayoutOption MinHeight(float v) { return {Kind::kMinHeight, v}; }
  static GuiLayoutOption MaxHeight(float v) { return {Kind::kMaxHeight, v}; }
  bool operator==(const GuiLayoutOption&) const = default;
};

using GuiOptions = std::span<const GuiLayoutOption>;

class GuiContext {
 public:
  struct Style {
    int fontSize = 16;  // pixels
    float padding = 6.0f;
    float spacing = 4.0f;
    Color panel{0.05f, 0.07f, 0.10f, 0.82f};
    Color box{0.16f, 0.20f, 0.26f, 0.92f};
    Color button{0.20f, 0.32f, 0.48f, 0.95f};
    Color hot{0.30f, 0.46f, 0.68f, 1.0f};
    Color pressed{0.12f, 0.22f, 0.36f, 1.0f};
    Color text{0.95f, 0.96f, 0.98f, 1.0f};
    Color focus{1.0f, 0.93f, 0.35f, 1.0f};
    float focusWidth = 2.0f;
  };
  Style style;

  GuiContext();
  ~GuiContext();
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // The context that helpers without one of their own draw into (the game's debug helpers); null when
  // no tool has made one current. A context stops being current when it goes.
  static GuiContext* Current();
  static void SetCurrent(GuiContext* inContext);

  // The font the items are written in; null: items are laid out as if written (tests without a font
  // still see the same rectangles) but no glyphs are drawn.
  void SetFont(Font* inFont) { mFont = inFont; }

  void BeginFrame(const GuiInput& inInput, Vector2 inScreenSize);
  // Moves the focus for the keys of this frame and forgets what no item claimed.
  void EndFrame();

  // A panel with a dark backing under the items laid out until EndPanel, its upper-left corner at
  // inTopLeft (pixels, y up), inWidth wide; its height follows its items.
  void BeginPanel(Vector2 inTopLeft, float inWidth);
  void EndPanel();
  // The next item goes to the right of the last one rather than below it.
  void SameLine();

  // Text in a row; not focusable.
  void Label(std::string_view inText, GuiOptions inOptions = {});
  // Text on a box's backing, the size the options say (or the text's own).
  void Box(std::string_view inContent, GuiOptions inOptions = {});
  // True in the frame it is clicked: pressed and let go over it, or Return while it has the focus.
  bool Button(std::string_view inLabel, GuiOptions inOptions = {});
  // "label: choice". A click or Right picks the next choice, Left the one before; at the ends it wraps
  // round when inWraps, else stays. An index outside the choices is first brought to the nearest end.
  // True when ioIndex changed.
  bool Cycle(std::string_view inLabel, std::span<const std::string_view> inChoices, int& ioIndex, bool inWraps,
             GuiOptions inOptions = {});
  // "[x] label"; a click or Return flips it. True when it flipped.
  bool Toggle(std::string_view inLabel, bool& ioOn, GuiOptions inOptions = {});

  // Ids of the items inside the scope are made with it, so equal labels in two scopes differ.
  void PushId(std::string_view inScope);
  void PushId(int inScope);
  void PopId();
  GuiId IdOf(std::string_view inLabel) const;

  GuiId hot() const { return mHot; }
  GuiId active() const { return mActive; }
  GuiId focused() const { return mFocus; }
  // Gives an item the focus (or none, 0).
  void SetFocus(GuiId inId) { mFocus = inId; }
  // The focusable items of the last frame, in the order they came.
  const std::vector<GuiId>& focusOrder() const { return mOrder; }
  const std::vector<UiQuad>& quads() const { return mQuads; }
  Rect lastRect() const { return mLast; }
  // Forgets the picture (nothing to draw until the next frame).
  void ClearDrawing() { mQuads.clear(); }

  // The size of an item whose content is inNatural big, under the options: a fixed size wins, then the
  // bounds (the larger bound wins when they cross).
  static Vector2 ResolveSize(GuiOptions inOptions, Vector2 inNatural);
  // The shown part of a label: what comes before "##".
  static std::string_view Shown(std::string_view inLabel);
  float TextWidth(std::string_view inText) const;
  float lineHeight() const;

 private:
  // Lays out the next item of that size and returns its rectangle.
  Rect Place(Vector2 inSize);
  Vector2 ItemSize(std::string_view inText, GuiOptions inOptions) const;
  // Hot, active and the click of a pointer, and the focus; true when the item was clicked.
  bool Press(GuiId inId, const Rect& inRect);
  void DrawRect(const Rect& inRect, const Color& inColor);
  void DrawFrame(const Rect& inRect, float inWidth, const Color& inColor);
  void DrawText(std::string_view inText, const Rect& inRect, bool inCentered);
  void DrawItem(GuiId inId, const Rect& inRect, std::string_view inText, bool inCentered);

  Font* mFont = nullptr;
  GuiInput mInput;
  bool mPointerWasDown = false;
  bool mPointerPressed = false, mPointerReleased = false;
  Vector2 mScreen;

  GuiId mHot = 0, mActive = 0, mFocus = 0;
  bool mActiveSeen = false;
  std::vector<GuiId> mOrder, mOrderNow;
  std::vector<GuiId> mIdStack;

  // Layout: the cursor is the upper-left corner of the next item.
  Vector2 mCursor;
  float mLeft = 0.0f, mRight = 0.0f, mBottom = 0.0f, mRowTop = 0.0f;
  bool mSameLine = false;
  Rect mLast;
  size_t mPanelQuad = 0;
  bool mInPanel = false;
  Vector2 mPanelTopLeft;

  std::vector<UiQuad> mQuads;
};

}  // namespace fw
