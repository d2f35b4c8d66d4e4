// The built-in controls: button states and clicks, the edit field, the
// slider, images and text layout, driven as the player drives them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "LuaTestWindows.h"
#include "sdk/TButton.h"
#include "sdk/TFont.h"
#include "sdk/TImage.h"
#include "sdk/TRenderer.h"
#include "sdk/TSlider.h"
#include "sdk/TText.h"
#include "sdk/TWindowStyle.h"

namespace {

class RecordingButton : public TButton {
  TWINDOW_CLASS(RecordingButton, TButton)
 public:
  void StateUpdate(int state, int arg) override { updates.push_back({state, arg}); }
  std::vector<std::pair<int, int>> updates;
};

std::vector<str> gKeyLog;

// Logs the keys that reach it. Style: "take" (it takes them), "hidden" (made
// hidden), "claim" (it makes itself its modal's default focus), "pop" (Escape
// closes its modal, and is not taken).
class KeyLog : public TWindow {
  TWINDOW_CLASS(KeyLog, TWindow)
 public:
  void Init(TWindowStyle& style) override {
    mTake = style.GetBool("take");
    mPop = style.GetBool("pop");
    if (style.GetBool("hidden")) Show(false);
    mClaim = style.GetBool("claim");
  }
  void OnNewParent() override {
    if (mClaim)
      if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
  }
  bool OnKeyDown(int key, uint32_t) override { return Log("down", key); }
  bool OnChar(int ch) override {
    Log("char", ch);
    if (mPop && ch == TEvent::kEscape) TWindowManager::GetInstance()->PopModal(FindParentModal());
    return mTake;
  }

 private:
  bool Log(const char* what, int key) {
    gKeyLog.push_back(GetName() + " " + what + " " + str::format("%d", key));
    return mTake;
  }
  bool mTake = false, mPop = false, mClaim = false;
};

class ControlTest : public WindowTreeTest {
 protected:
  void SetUp() override {
    WindowTreeTest::SetUp();
    gKeyLog.clear();
    wm->AddWindowType("RecordingButton", &RecordingButton::Create);
    wm->AddWindowType("KeyLog", &KeyLog::Create);
    ASSERT_TRUE(TRenderer::GetInstance()->Open(true, false));
  }
  TWindow* Build(const char* code, const char* name) {
    EXPECT_TRUE(wm->DoLuaString(root, code));
    return root->GetChildWindow(name);
  }
};

}  // namespace

TEST_F(ControlTest, ButtonStatesFollowThePointerAndReportEachChange) {
  auto* b =
      As<RecordingButton>(Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
                                "  {type = 'RecordingButton', name = 'b', x = 10, y = 10, w = 50, h = 20}}",
                                "b"));
  ASSERT_TRUE(b);
  auto* catcher = As<TMessageCatcher>(root->GetChildWindow("c"));
  const int N = TButton::kNormal, H = TButton::kHover, P = TButton::kPressed;
  enum Act { kMove, kPress, kRelease };
  struct Step {
    const char* what;
    Act act;
    int x, y, state;
    bool held;
  };
  const Step steps[] = {
      {"hover", kMove, 20, 20, H, false},      {"press", kPress, 20, 20, P | H, true},
      {"drag out", kMove, 200, 200, P, true},  {"drag back", kMove, 21, 21, P | H, true},
      {"release", kRelease, 21, 21, H, false}, {"leave", kMove, 300, 300, N, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.act == kPress)
      Press(s.x, s.y);
    else if (s.act == kRelease)
      Release(s.x, s.y);
    else
      Mouse(TEvent::kMouseMove, s.x, s.y);
    EXPECT_EQ(b->GetState(), s.state);
    EXPECT_EQ(b->IsHeld(), s.held);
  }
  const std::vector<std::pair<int, int>> expected = {{H, N},     {P | H, H}, {P, P | H},
                                                     {P | H, P}, {H, P | H}, {N, H}};
  EXPECT_EQ(b->updates, expected);
  EXPECT_EQ(catcher->kinds.size(), 1u);
}

TEST_F(ControlTest, ToggleAndDisabledButtons) {
  auto* t =
      As<TButton>(Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
                        "  {type = 'TButton', name = 't', x = 10, y = 10, w = 50, h = 20, toggle = true},"
                        "  {type = 'TButton', name = 'd', x = 100, y = 10, w = 50, h = 20,"
                        "    command = function() disabled_ran = true end}}",
                        "t"));
  ASSERT_TRUE(t);
  auto* catcher = As<TMessageCatcher>(root->GetChildWindow("c"));
  EXPECT_TRUE(t->IsToggle());
  Click(20, 20);
  EXPECT_TRUE(t->IsOn());
  Click(20, 20);
  EXPECT_FALSE(t->IsOn());
  t->SetOn(true);
  EXPECT_TRUE(t->IsOn());

  auto* d = As<TButton>(root->GetChildWindow("d"));
  d->SetEnabled(false);
  Click(110, 20);
  EXPECT_EQ(d->GetState(), int(TButton::kDisabled));
  EXPECT_TRUE(IsGlobalNilHelper("disabled_ran"));
  // Enabling twice keeps the hover the pointer gave it.
  d->SetEnabled(true);
  Mouse(TEvent::kMouseMove, 110, 20);
  d->SetEnabled(true);
  EXPECT_EQ(d->GetState(), int(TButton::kHover));
  Click(110, 20);
  EXPECT_FALSE(IsGlobalNilHelper("disabled_ran"));
  EXPECT_EQ(catcher->senders, (std::vector<str>{"t", "t", "d"}));
}

TEST_F(ControlTest, AButtonWithoutImagesIsStillDrawn) {
  auto* b = As<TButton>(Build("Window{type = 'TButton', name = 'b', x = 10, y = 10, w = 40, h = 20}", "b"));
  ASSERT_TRUE(b);
  TRenderer* r = TRenderer::GetInstance();
  TTextureRef normal = r->RenderWindowToTexture(b);
  b->OnMouseMove(TPoint(5, 5));
  TTextureRef hover = r->RenderWindowToTexture(b);
  EXPECT_EQ(normal->GetPixel(1, 1) >> 24, 0xFFu);
  EXPECT_EQ(normal->GetPixel(39, 19) >> 24, 0xFFu);
  EXPECT_NE(normal->GetPixel(1, 1), hover->GetPixel(1, 1));
}

TEST_F(ControlTest, EachStateShowsItsImage) {
  auto* b = As<TButton>(Build("Window{type = 'TButton', name = 'b', x = 10, y = 10, w = 4, h = 4}", "b"));
  ASSERT_TRUE(b);
  auto solid = [](uint32_t argb) {
    std::vector<uint32_t> px(16, argb);
    return TTexture::FromPixels(4, 4, px.data());
  };
  const uint32_t kNormal = 0xFFFF0000u, kHover = 0xFF00FF00u, kPressed = 0xFF0000FFu, kDisabled = 0xFFFFFFFFu;
  b->SetImages(solid(kNormal), solid(kHover), solid(kPressed), solid(kDisabled));
  TRenderer* r = TRenderer::GetInstance();
  auto shown = [&] { return r->RenderWindowToTexture(b)->GetPixel(1, 1); };
  EXPECT_EQ(shown(), kNormal);
  b->OnMouseMove(TPoint(1, 1));
  EXPECT_EQ(shown(), kHover);
  b->OnMouseDown(TPoint(1, 1));
  EXPECT_EQ(shown(), kPressed);
  b->OnMouseMove(TPoint(50, 50));  // held, but the pointer is away
  EXPECT_EQ(shown(), kNormal);
  b->OnMouseUp(TPoint(50, 50));
  b->SetEnabled(false);
  EXPECT_EQ(shown(), kDisabled);
  b->SetEnabled(true);

  // A look the style leaves out falls back to the normal one.
  b->SetImages(solid(kNormal), TTextureRef(), TTextureRef(), TTextureRef());
  b->OnMouseMove(TPoint(1, 1));
  EXPECT_EQ(shown(), kNormal);
}

TEST_F(ControlTest, EditFieldTakesFocusTypedTextAndItsMaximumLength) {
  auto* e = As<TEditText>(
      Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
            "  {type = 'TEditText', name = 'name', x = 10, y = 10, w = 200, h = 24, maxlen = 6}}",
            "name"));
  ASSERT_TRUE(e);
  auto* catcher = As<TMessageCatcher>(root->GetChildWindow("c"));
  EXPECT_FALSE(e->HasFocus());
  Click(20, 20);
  EXPECT_TRUE(e->HasFocus());

  Type({'A', 'n', 'n', ' ', 'B', '!'});
  EXPECT_EQ(e->GetText(), "Ann B!");
  Type({'x'});  // full
  EXPECT_EQ(e->GetText(), "Ann B!");

  Key(TEvent::kKeyDown, TEvent::kBackspace);
  Key(TEvent::kKeyDown, TEvent::kBackspace);
  Type({0xE9});  // é: two bytes, one character
  EXPECT_EQ(e->GetText(), "Ann \xC3\xA9");
  EXPECT_EQ(e->GetLength(), 5);
  Key(TEvent::kKeyDown, TEvent::kBackspace);
  EXPECT_EQ(e->GetText(), "Ann ");

  // Control characters never type; enter sends the field's message.
  Key(TEvent::kChar, TEvent::kEscape);
  Key(TEvent::kChar, 7);
  EXPECT_EQ(e->GetText(), "Ann ");
  Key(TEvent::kKeyDown, TEvent::kEnter);
  EXPECT_EQ(catcher->senders, (std::vector<str>{"name"}));
  EXPECT_EQ(catcher->kinds, (std::vector<int>{TMessage::kButtonPressed}));

  // Backspace on an empty field does nothing.
  e->SetText("");
  Key(TEvent::kKeyDown, TEvent::kBackspace);
  EXPECT_EQ(e->GetText(), "");
}

TEST_F(ControlTest, AModalOpensWithItsFirstShownEditFieldTakingTheKeys) {
  const struct {
    const char* what;
    const char* children;
    const char* focus;  // null: none
  } cases[] = {
      {"the first of two", "{type = 'TEditText', name = 'a'}, {type = 'TEditText', name = 'b'}", "a"},
      {"depth first, in build order",
       "{type = 'TWindow', name = 'w', {type = 'TWindow', name = 'v', {type = 'TEditText', name = 'a'}}},"
       "{type = 'TEditText', name = 'b'}",
       "a"},
      {"not a hidden window's",
       "{type = 'KeyLog', name = 'k', hidden = true, {type = 'TEditText', name = 'a'}},"
       "{type = 'TEditText', name = 'b'}",
       "b"},
      {"not over a window that claimed the keys",
       "{type = 'KeyLog', name = 'k', claim = true}, {type = 'TEditText', name = 'a'}", nullptr},
      {"no field", "{type = 'TWindow', name = 'w'}", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(wm->DoLuaString(
        root, str::format("Window{type = 'TModalWindow', name = 'dlg', w = 800, h = 600, %s}", c.children)));
    ASSERT_EQ(TopName(), "dlg");
    TWindow* focus = wm->GetFocus();
    EXPECT_EQ(focus ? focus->GetName() : str("<none>"), c.focus ? str(c.focus) : str("<none>"));
    if (TEditText* field = As<TEditText>(focus)) {
      EXPECT_TRUE(field->HasFocus());
      Type({'h', 'i'});
      EXPECT_EQ(field->GetText(), "hi");
    }
    wm->PopModal("dlg");
    wm->DeletePending();
  }
}

TEST_F(ControlTest, KeysTheFieldDoesNotTypeGoUpItsAncestorsUntilOneTakesThem) {
  ASSERT_TRUE(wm->DoLuaString(root,
                              "Window{type = 'TModalWindow', name = 'dlg', w = 800, h = 600,"
                              "  {type = 'KeyLog', name = 'outer', take = true,"
                              "    {type = 'KeyLog', name = 'inner', {type = 'TEditText', name = 'f'}}}}"));
  Type({'a'});
  Key(TEvent::kKeyDown, TEvent::kEscape);
  Key(TEvent::kChar, TEvent::kEscape);
  EXPECT_EQ(As<TEditText>(wm->FindWindow("f"))->GetText(), "a");
  EXPECT_EQ(gKeyLog, (std::vector<str>{"inner down 27", "outer down 27", "inner char 27", "outer char 27"}));

  // A window that closes its modal on a key ends the key's way up there.
  wm->PopModal("dlg");
  gKeyLog.clear();
  ASSERT_TRUE(wm->DoLuaString(
      root,
      "Window{type = 'TModalWindow', name = 'dlg', w = 800, h = 600,"
      "  {type = 'KeyLog', name = 'outer', take = true,"
      "    {type = 'KeyLog', name = 'inner', pop = true, {type = 'TEditText', name = 'f'}}}}"));
  Key(TEvent::kChar, TEvent::kEscape);
  EXPECT_EQ(TopName(), "root");
  EXPECT_EQ(gKeyLog, (std::vector<str>{"inner char 27"}));
}

// A dialog answers the keys its windows leave as the player would answer
// them with a click: Escape on its escape button ("btn_Cancel" unless the
// script names another), Enter in its text field on "btn_Ok", and elsewhere
// on its one button when that is its OK (its escape button, or "btn_Ok");
// never on a button the player could not click, nor on a window it does
// not have.
TEST_F(ControlTest, ADialogAnswersEscapeAndEnterWithItsButtons) {
  const char* const field = "{type = 'TEditText', name = 'f'}";
  const char* const ok = "{type = 'TButton', name = 'btn_Ok', command = function() clicked = 'ok' end}";
  const char* const cancel =
      "{type = 'TButton', name = 'btn_Cancel', command = function() clicked = 'cancel' end}";
  const char* const no = "{type = 'TButton', name = 'no', command = function() clicked = 'no' end}";
  const char* const yes = "{type = 'TButton', name = 'yes', command = function() clicked = 'yes' end}";
  const char* const notice =
      "{type = 'TButton', name = 'notice_ok', command = function() clicked = 'notice' end}";
  const struct {
    const char* what;
    const char* escape;  // the modal's "escape", or null
    std::vector<str> children;
    int key;
    const char* clicked;
  } cases[] = {
      {"Escape: Cancel", nullptr, {field, ok, cancel}, TEvent::kEscape, "cancel"},
      {"Escape: the one the script names", "no", {ok, cancel, no}, TEvent::kEscape, "no"},
      {"Escape: a Cancel in a hidden window",
       nullptr,
       {ok, str("{type = 'KeyLog', name = 'w', hidden = true, ") + cancel + "}"},
       TEvent::kEscape,
       "<nil>"},
      {"Escape: no Cancel", nullptr, {field, ok}, TEvent::kEscape, "<nil>"},
      {"Enter in the field: OK", nullptr, {field, ok, cancel}, TEvent::kEnter, "ok"},
      {"Enter with no field", nullptr, {ok, cancel}, TEvent::kEnter, "<nil>"},
      {"Enter: the one button, the way out", "notice_ok", {notice}, TEvent::kEnter, "notice"},
      {"Enter: the one button, OK", nullptr, {ok}, TEvent::kEnter, "ok"},
      {"Enter: the one button shown",
       nullptr,
       {ok, str("{type = 'KeyLog', name = 'w', hidden = true, ") + yes + "}"},
       TEvent::kEnter,
       "ok"},
      {"Enter: a question", "no", {yes, no}, TEvent::kEnter, "<nil>"},
      {"Enter: one button, neither OK nor the way out", nullptr, {yes}, TEvent::kEnter, "<nil>"},
      {"Enter in the field: not the way out", nullptr, {field, cancel}, TEvent::kEnter, "<nil>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    str children;
    for (const str& child : c.children) children += child + ",";
    const str escape = c.escape ? str::format("escape = '%s',", c.escape) : str();
    ASSERT_TRUE(wm->DoLuaString(
        root,
        str::format("clicked = nil; Window{type = 'TModalWindow', name = 'dlg', w = 800, h = 600, %s %s}",
                    escape.c_str(), children.c_str())));
    ASSERT_EQ(TopName(), "dlg");
    Key(TEvent::kKeyDown, c.key);
    Key(TEvent::kChar, c.key);
    EXPECT_EQ(LuaString("clicked"), str(c.clicked));
    wm->PopModal("dlg");
    wm->DeletePending();
  }
}

// A key-down the key window takes (the field, once clicked, takes what it
// types) never reaches the untaken-key handler; one it leaves does.
TEST_F(ControlTest, OnlyKeysNoWindowTakesReachTheUntakenKeyHandler) {
  ASSERT_TRUE(
      Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
            "  {type = 'TEditText', name = 'name', x = 10, y = 10, w = 200, h = 24}}",
            "name"));
  std::vector<int> untaken;
  wm->SetUntakenKeyHandler(&untaken, [&untaken](int key) { untaken.push_back(key); });
  Key(TEvent::kKeyDown, 't');
  Click(20, 20);
  Key(TEvent::kKeyDown, 'x');
  Key(TEvent::kKeyDown, TEvent::kEnter);
  Key(TEvent::kKeyDown, 1);
  wm->RemoveUntakenKeyHandler(&untaken);
  Key(TEvent::kKeyDown, 2);
  EXPECT_EQ(untaken, (std::vector<int>{'t', 1}));
}

// The handler set last answers; removed, the one under it answers again,
// whichever order the owners go in.
TEST_F(ControlTest, TheUntakenKeyHandlerSetLastAnswers) {
  ASSERT_TRUE(Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600}", "c"));
  str heard;
  const int title = 0, game = 0;
  wm->SetUntakenKeyHandler(&title, [&heard](int key) { heard += str::format("title %c;", key); });
  wm->SetUntakenKeyHandler(&game, [&heard](int key) { heard += str::format("game %c;", key); });
  Key(TEvent::kKeyDown, 't');
  wm->RemoveUntakenKeyHandler(&game);
  Key(TEvent::kKeyDown, 'x');
  wm->SetUntakenKeyHandler(&game, [&heard](int key) { heard += str::format("game %c;", key); });
  wm->RemoveUntakenKeyHandler(&title);
  Key(TEvent::kKeyDown, 'a');
  wm->RemoveUntakenKeyHandler(&game);
  Key(TEvent::kKeyDown, 'b');
  EXPECT_EQ(heard, "game t;title x;game a;");
}

TEST_F(ControlTest, SliderDragSendsItsValueAndValuesAreClamped) {
  // No thumb image: the plain thumb is 10 pixels wide, so 200 pixels of travel.
  auto* s =
      As<TSlider>(Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
                        "  {type = 'TSlider', name = 's', x = 100, y = 100, w = 210, h = 20, value = 0.25}}",
                        "s"));
  ASSERT_TRUE(s);
  auto* catcher = As<TMessageCatcher>(root->GetChildWindow("c"));
  EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
  Press(205, 110);
  EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
  Mouse(TEvent::kMouseMove, 500, 300);  // dragged past the end, outside the slider
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
  Release(500, 300);
  Mouse(TEvent::kMouseMove, 150, 110);  // no longer dragging
  EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
  EXPECT_EQ(catcher->kinds, (std::vector<int>{TMessage::kSliderMoved, TMessage::kSliderMoved}));
  EXPECT_EQ(catcher->senders.back(), "s");

  for (float v : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    s->SetValue(v, true);
    EXPECT_EQ(s->GetValue(), 0.0f) << v;
  }
  s->SetValue(2, false);
  EXPECT_EQ(s->GetValue(), 1.0f);
  EXPECT_EQ(catcher->kinds.size(), 3u);  // only the change to 0 was sent
}

TEST_F(ControlTest, ImageSizesToItsTextureClampsAlphaAndFlips) {
  TImage image(true);
  std::vector<uint32_t> px(30 * 20, 0xFF102030u);
  image.SetTexture(TTexture::FromPixels(30, 20, px.data()), 0.5f);
  EXPECT_EQ(image.GetWidth(), 30);
  EXPECT_EQ(image.GetHeight(), 20);
  EXPECT_EQ(image.GetAlpha(), 0.5f);
  for (auto c : {std::pair<float, float>{-0.5f, 0},
                 {0.25f, 0.25f},
                 {7, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0}}) {
    image.SetAlpha(c.first);
    EXPECT_EQ(image.GetAlpha(), c.second) << c.first;
  }
  image.SetDrawFlags(1);
  image.SetDrawFlags(2);
  EXPECT_EQ(image.GetDrawFlags(), 3);
  EXPECT_FALSE(image.OnMouseDown(TPoint(1, 1)));

  // quad.png: red, lime / blue, white quadrants of 2x2 pixels.
  struct FlipCase {
    const char* keys;
    uint32_t topLeft;
  };
  TRenderer* r = TRenderer::GetInstance();
  int n = 0;
  for (const FlipCase& c :
       {FlipCase{"", 0xFFFF0000u}, FlipCase{"hflip = true,", 0xFF00FF00u},
        FlipCase{"vflip = true,", 0xFF0000FFu}, FlipCase{"hflip = true, vflip = true,", 0xFFFFFFFFu}}) {
    str name = str::format("img%d", n++);
    str code = str::format("Window{type = 'TImage', name = '%s', image = 'images/quad.png', %s alpha = 3}",
                           name.c_str(), c.keys);
    auto* w = As<TImage>(Build(code.c_str(), name.c_str()));
    ASSERT_TRUE(w) << c.keys;
    EXPECT_EQ(w->GetWidth(), 4);
    EXPECT_EQ(w->GetAlpha(), 1.0f);
    EXPECT_EQ(r->RenderWindowToTexture(w)->GetPixel(0, 0), c.topLeft) << c.keys;
  }
  // A size given with the window is kept.
  auto* sized = As<TImage>(
      Build("Window{type = 'TImage', name = 'sized', w = 10, h = 8, image = 'images/quad.png'}", "sized"));
  EXPECT_EQ(sized->GetWindowRect(), TRect(0, 0, 10, 8));
}

TEST_F(ControlTest, TextBoundsFollowAlignmentAndWrapping) {
  const char* kLine = "Hello there";
  TText probe(false);
  probe.Create("probe", 400, 40, 0, "default", 16, TColor32(0xFFFFFFFFu));
  probe.SetText(kLine);
  const TRect line = probe.GetTextBounds();
  ASSERT_GT(line.Width(), 0);
  EXPECT_EQ(probe.GetName(), "probe");

  struct AlignCase {
    const char* align;
    int left;
  };
  for (const AlignCase& c : {AlignCase{"left", 0}, AlignCase{"center", (400 - line.Width()) / 2},
                             AlignCase{"right", 400 - line.Width()}}) {
    str code =
        str::format("Window{type = 'TText', name = 't_%s', w = 400, h = 40, text = '%s', align = '%s'}",
                    c.align, kLine, c.align);
    auto* t = As<TText>(Build(code.c_str(), (str("t_") + c.align).c_str()));
    ASSERT_TRUE(t);
    TRect b = t->GetTextBounds();
    EXPECT_EQ(b.left, c.left) << c.align;
    EXPECT_EQ(b.Width(), line.Width()) << c.align;
    EXPECT_FALSE(t->OnMouseDown(TPoint(1, 1)));
  }

  auto* wrapped = As<TText>(
      Build("Window{type = 'TText', name = 'wrapped', w = 60, h = 200, wrap = true, text = 'Hello there'}",
            "wrapped"));
  TRect b = wrapped->GetTextBounds();
  EXPECT_LE(b.Width(), 60);
  EXPECT_GT(b.Height(), line.Height());
  wrapped->SetText("");
  EXPECT_TRUE(wrapped->GetTextBounds().IsEmpty());
}

// A stored text of megabytes (a player's name in damaged preferences) must
// not take the renderer down; the part that fits a screen is still drawn.
TEST_F(ControlTest, TextOfAnyLengthIsDrawn) {
  TText text(false);
  text.Create("long", 400, 40, 0, "default", 16, TColor32(0xFFFFFFFFu));
  for (const str& piece : {str("a"), str("a b "), str("\xc3\xa9")}) {
    str huge;
    while (huge.size() < (8u << 20)) huge += piece;
    text.SetText(huge);
    EXPECT_EQ(text.GetText().size(), huge.size()) << "the text itself is kept";
    EXPECT_GT(text.GetTextBounds().Height(), 0) << piece;
  }
}

namespace {

// Whether every character of `text` is whole UTF-8.
bool WholeUtf8(const str& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    const size_t n = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

int Width(const str& text, int size = 18) {
  return int(TFont::MeasureText("default", size, text).x);
}

}  // namespace

// A name wider than where it is drawn, less a margin at each side, keeps its
// beginning and an end around "...", cut before whole characters, and fits
// inside the margins; one that fits there is left as it is. The end tells
// apart names alike but for their ends: its last short words, its trailing
// parenthesised groups (a moved-aside save's kind and number), or its last
// characters.
TEST_F(ControlTest, NamesTooWideAreShortenedToFit) {
  const str aside = "Game 1000, Mirror board (quick) (3)";
  const str longName = str(300, 'W') + " the end";
  const str accents =
      "\xC3\x89l\xC3\xA9onore \xC3\x85ngstr\xC3\xB6m \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 "
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
  // Where the windows draw names: a row of the load, save and players
  // windows, and the chosen-name box.
  const int row = 300, rowSize = 18, rowMargin = TButton::kLabelMargin;
  const int box = 420, boxSize = 20, boxMargin = TText::kShortenMargin;
  // 24 letters, the most the save name field takes.
  const str mw1 = "MWMWMWMWMWMWMWMWMWMWMWM1", mw2 = "MWMWMWMWMWMWMWMWMWMWMWM2";
  const str quick = "Game 100, Mirror board (quick) (2)", autosave = "Game 100, Mirror board (auto) (2)";
  const str lamp = "The lamp by the river at dusk, lit";
  ASSERT_GT(Width(lamp, rowSize), row - 2 * rowMargin);
  ASSERT_LE(Width(lamp, rowSize), row);
  const struct {
    const char* what;
    str text;
    int size, width, margin;
    const char* expected;  // null: shortened, checked by its parts
    const char* end;       // null: any; else what the shortened name ends with
    const char* apart;     // null: none; else a name that must be drawn otherwise
  } cases[] = {
      {"fits as it is", aside, 18, Width(aside), 0, "Game 1000, Mirror board (quick) (3)"},
      {"fits inside the margins", aside, 18, Width(aside) + 16, 8, "Game 1000, Mirror board (quick) (3)"},
      {"fits, but not inside the margins", aside, 18, Width(aside), 8, nullptr},
      {"one pixel too wide", aside, 18, Width(aside) - 1, 0, nullptr},
      {"one pixel too wide, with margins", aside, 18, Width(aside) - 1, 8, nullptr},
      {"a row's width", aside, rowSize, row, rowMargin, nullptr, "... (quick) (3)",
       "Game 1000, Mirror board (quick) (2)"},
      {"a row's width, past its margins only", lamp, rowSize, row, rowMargin, nullptr, " dusk, lit"},
      {"differs only in its last character, in a row", mw1, rowSize, row, rowMargin, nullptr, "1",
       mw2.c_str()},
      {"differs only in its last character, in the chosen-name box", mw1, boxSize, box, boxMargin, nullptr,
       "1", mw2.c_str()},
      {"a quick save moved aside, in a row", quick, rowSize, row, rowMargin, nullptr, "... (quick) (2)",
       autosave.c_str()},
      {"an autosave moved aside, in a row", autosave, rowSize, row, rowMargin, nullptr, "... (auto) (2)"},
      {"trailing groups too wide for half", "Game 100 (saved on the longest night of the year) (2)", rowSize,
       row, rowMargin, nullptr, "... year) (2)"},
      {"very long", longName, 18, 284, 0, nullptr, "... the end"},
      {"no spaces", str(500, 'x'), 18, 120, 0, nullptr},
      {"accented and wide characters", accents, 18, Width(accents) / 2, 0, nullptr},
      {"only wide characters", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC", 18, 50, 0,
       nullptr},
      {"empty", "", 18, 100, 0, ""},
      {"empty in no room", "", 18, 0, 0, ""},
      {"room for the ellipsis alone", aside, 18, Width("..."), 0, "..."},
      {"too narrow for the ellipsis", aside, 18, Width("...") - 1, 0, ""},
      {"too narrow once the margins are kept", aside, 18, Width("...") + 10, 8, ""},
      {"no room at all", aside, 18, -5, 0, ""},
  };
  for (const auto& c : cases) {
    const str shown = TFont::Shorten("default", c.size, c.text, c.width, c.margin);
    const int room = c.width - 2 * c.margin;
    EXPECT_LE(Width(shown, c.size), std::max(room, 0)) << c.what << ": " << shown;
    EXPECT_TRUE(WholeUtf8(shown)) << c.what << ": " << shown;
    if (c.apart) {
      EXPECT_NE(TFont::Shorten("default", c.size, c.apart, c.width, c.margin), shown) << c.what;
    }
    if (c.expected) {
      EXPECT_EQ(shown, str(c.expected)) << c.what;
      continue;
    }
    if (c.end) {
      EXPECT_TRUE(shown.ends_with(c.end)) << c.what << ": " << shown;
    }
    // The beginning, "...", and an end of the text.
    const size_t dots = shown.find("...");
    ASSERT_NE(dots, str::npos) << c.what << ": " << shown;
    const str head = shown.substr(0, dots), tail = shown.substr(dots + 3);
    EXPECT_FALSE(head.empty()) << c.what << ": " << shown;
    EXPECT_TRUE(c.text.starts_with(head)) << c.what << ": " << shown;
    EXPECT_TRUE(c.text.ends_with(tail)) << c.what << ": " << shown;
    EXPECT_LE(Width(tail, c.size), tail.starts_with(" (") ? room / 2 : room / 3) << c.what << ": " << shown;
    // Nothing more of the beginning would have fitted.
    size_t more = head.size() + 1;
    while (more < c.text.size() && (static_cast<unsigned char>(c.text[more]) & 0xC0) == 0x80) ++more;
    if (c.text[head.size()] != ' ') {
      EXPECT_GT(Width(c.text.substr(0, more) + "..." + tail, c.size), room) << c.what << ": " << shown;
    }
  }

  // At every width, a name of two- and three-byte characters is cut before
  // whole ones.
  for (int width = 0; width <= Width(accents); ++width) {
    const str shown = TFont::Shorten("default", 18, accents, width);
    EXPECT_TRUE(WholeUtf8(shown)) << width << ": " << shown;
    EXPECT_LE(Width(shown), width) << width << ": " << shown;
  }

  // Names alike but for their ends still read apart once shortened.
  const str second =
      TFont::Shorten("default", rowSize, "Game 1000, Mirror board (quick) (2)", row, rowMargin);
  const str third = TFont::Shorten("default", rowSize, aside, row, rowMargin);
  EXPECT_NE(second, third);
  EXPECT_TRUE(third.ends_with(" (3)")) << third;
  EXPECT_TRUE(third.starts_with("Game 1000, ")) << third;
}

// What a field being typed into shows of a text too wide for it: its end,
// from a whole character on, as much of it as fits.
TEST_F(ControlTest, TheEndOfATextTooWideIsKept) {
  const str typed = "\xC3\x89l\xC3\xA9onore \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E WWWWWWWWWWWWW";
  for (int width : {Width(typed), Width(typed) - 1, 150, 40, 5, 0}) {
    const str shown = TFont::KeepEnd("default", 18, typed, width);
    EXPECT_LE(Width(shown), width) << width << ": " << shown;
    EXPECT_TRUE(typed.ends_with(shown)) << width << ": " << shown;
    EXPECT_TRUE(WholeUtf8(shown)) << width << ": " << shown;
    if (shown.size() < typed.size()) {
      size_t more = typed.size() - shown.size() - 1;
      while (more > 0 && (static_cast<unsigned char>(typed[more]) & 0xC0) == 0x80) --more;
      EXPECT_GT(Width(typed.substr(more)), width) << width << ": one more character would have fitted";
    }
  }
  EXPECT_EQ(TFont::KeepEnd("default", 18, typed, Width(typed)), typed);
  EXPECT_EQ(TFont::KeepEnd("default", 18, "", 0), "");
}

// A button draws a label too wide for it shortened inside its margins and
// keeps the whole label as its own; a label that fits inside the margins is
// drawn whole, centred as the text alone is rendered.
TEST_F(ControlTest, AButtonDrawsItsLabelWithinIt) {
  auto* b = As<TButton>(
      Build("Window{type = 'TButton', name = 'b', x = 10, y = 10, w = 300, h = 36, size = 18}", "b"));
  ASSERT_TRUE(b);
  const str name = "Game 1000, Mirror board (quick) (3)";
  b->SetLabel(name);
  EXPECT_EQ(b->GetLabel(), name);
  EXPECT_EQ(*ShownText(b), name) << "what the scripts read is the whole label";
  const TRect drawn = b->GetLabelRect();
  EXPECT_GE(drawn.left, int(TButton::kLabelMargin));
  EXPECT_LE(drawn.right, b->GetWidth() - TButton::kLabelMargin);
  EXPECT_NE(b->GetShownLabel(), name);
  EXPECT_TRUE(b->GetShownLabel().ends_with(" (3)")) << b->GetShownLabel();

  // On screen: no glyph of the label past the margins, and some inside.
  TRenderer* r = TRenderer::GetInstance();
  std::vector<uint32_t> plain(300 * 36, 0xFF000000u), none(300 * 36, 0);
  b->SetImages(TTexture::FromPixels(300, 36, plain.data()), TTextureRef(), TTextureRef(), TTextureRef());
  TTextureRef picture = r->RenderWindowToTexture(b);
  int inside = 0, outside = 0;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 300; ++x)
      if ((picture->GetPixel(x, y) & 0xFFFFFFu) != 0)
        ++(x < TButton::kLabelMargin || x >= 300 - TButton::kLabelMargin ? outside : inside);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);

  // Narrower, the same label is fitted again.
  b->SetWindowSize(120, 36);
  EXPECT_LE(b->GetLabelRect().right, 120 - TButton::kLabelMargin);

  for (const str& fits : {str("OK"), str("Load game")}) {
    b->SetLabel(fits);
    EXPECT_EQ(b->GetShownLabel(), fits);
    const TTextureRef alone = TFont::RenderText("default", 18, b->GetColor(), fits);
    EXPECT_EQ(b->GetLabelRect().Width(), alone->GetWidth()) << fits;
    EXPECT_EQ(b->GetLabelRect().left, 60 - alone->GetWidth() / 2) << fits;
  }
  b->SetLabel("");
  EXPECT_TRUE(b->GetLabelRect().IsEmpty());
}

// A one-line field shows the end of a text too wide for it, the caret still
// inside; the text typed is kept whole.
TEST_F(ControlTest, AFieldShowsTheEndOfWhatIsTyped) {
  auto* e = As<TEditText>(
      Build("Window{type = 'MessageCatcher', name = 'c', w = 800, h = 600,"
            "  {type = 'TEditText', name = 'name', x = 10, y = 10, w = 100, h = 24, size = 18, maxlen = 40}}",
            "name"));
  ASSERT_TRUE(e);
  Click(20, 20);
  for (int i = 0; i < 30; ++i) Type({i % 2 ? 'W' : 'a'});
  Type({0xE9});
  EXPECT_EQ(e->GetLength(), 31);
  const TRect bounds = e->GetTextBounds();
  EXPECT_GE(bounds.left, 0);
  EXPECT_LE(bounds.right + 3, e->GetWidth()) << "the caret, 2 px past the text, stays in the field";
  EXPECT_TRUE(e->GetText().ends_with(e->GetShownText()));
  EXPECT_TRUE(e->GetShownText().ends_with("\xC3\xA9")) << "the last character typed shows";
  EXPECT_LT(e->GetShownText().size(), e->GetText().size());

  // The caret on screen: drawn in the field, after the last character.
  TRenderer* r = TRenderer::GetInstance();
  TTextureRef picture = r->RenderWindowToTexture(e);
  EXPECT_EQ(picture->GetPixel(bounds.right + 1, 2), e->GetColor().argb) << bounds.right;

  // Short again, the whole text shows from the left.
  e->SetText("Ann");
  EXPECT_EQ(e->GetShownText(), "Ann");
  EXPECT_EQ(e->GetTextBounds().left, 0);
}
