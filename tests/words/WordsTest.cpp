// Every text a content tree shows, laid out in the window it is shown in, with
// the game's own fonts, window scripts and readers: a text that runs past its
// window's edge is cut off on screen, and one whose colour stands out too
// little from what is drawn under it cannot be read. The bundled tree is named by
// TOLVANE_WORDS_TREE (CTest gives it); a copy of it with a few texts made too
// long shows that each kind of window is measured.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "game/GGameWnd.h"
#include "game/GSceneCaption.h"
#include "game/GWindowTypes.h"
#include "game/OGameConfig.h"
#include "game/ONotices.h"
#include "game/OSaveData.h"
#include "items/ODialogItem.h"
#include "rules/hints/GAutoDeleteHint.h"
#include "rules/hints/GBigHint.h"
#include "rules/hints/GSmallHint.h"
#include "rules/hints/IHint.h"
#include "sdk/TButton.h"
#include "sdk/TFont.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPlatform.h"
#include "sdk/TRenderer.h"
#include "sdk/TScript.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TXmlNode.h"
#include "visual/LuaUtils.h"

namespace {

namespace fs = std::filesystem;

// The game's own messages, which it names in its code rather than in the
// content: the popup's one-line messages and the notices' bodies.
const char* const kPopupKeys[] = {"hint_game_saved",
                                  "hint_game_not_saved",
                                  "hint_autosave_complete",
                                  "hint_no_room_at_door",
                                  "hint_vethra_no_way",
                                  "hint_no_quick_save",
                                  "hint_quick_save_not_loaded",
                                  "hint_no_quick_save_here",
                                  "hint_no_quick_load_here",
                                  "hint_quick_save_moved_on",
                                  "hint_quick_load_moved_on",
                                  "hint_no_magic_here",
                                  "hint_only_health_in_dream",
                                  "hint_health_nothing",
                                  "hint_invisible_unwatched",
                                  "hint_rainbow_not_here"};
const char* const kNoticeKeys[] = {"notice_prefs_moved",
                                   "notice_prefs_kept",
                                   "notice_save_cut",
                                   "notice_load_refused",
                                   "notice_no_autosave",
                                   "notice_save_damaged",
                                   "notice_no_quick_save",
                                   "notice_quick_keys_left",
                                   "notice_no_quick_save_listed",
                                   "notice_no_game_to_save",
                                   "notice_load_no_room",
                                   "notice_new_game_no_room",
                                   "notice_quick_load_close_window",
                                   "save_choose_row",
                                   "save_name_reserved"};
// Scripts that are no window of words, or that only the running game can
// build: the game's start and its screen with the panel, the shared menu
// pieces, and the tools' own demonstrations.
const std::set<str> kNotShown = {"scripts/mainloop.lua",      "scripts/game.lua",
                                 "scripts/menukit.lua",       "scripts/empty.lua",
                                 "scripts/particle_test.lua", "scripts/visual_demo.lua"};

// What the game hands to the scripts that show its own questions, as it
// opens them: the profiles window's question, and the notice's title.
const std::map<str, str> kGiven = {
    {"scripts/yesno.lua", "dialog_title = 'quittitle'; dialog_body = 'deleteconfirm'"},
    {"scripts/notice.lua", "dialog_title = GetString('notice_title'); dialog_body = nil"},
    {"scripts/leavegame.lua", "saveGameOnLeaving = function() return 'leave_autosave_off' end"},
};

// Scripts that only define what opens a window later: what the game runs
// to open it, after the script.
const std::map<str, str> kOpenedBy = {
    {"scripts/leavegame.lua", "LeaveGame(function() end)"},
};

// Texts laid out once into a picture that the game draws over another: the
// book's pages on their paper, the notes on their large view (centred on
// 400, 240), the gallery's plaque on its wall (centred on its scene_pos).
// Each script's window is put where it lands on the screen, over that
// picture put where it lies.
struct DrawnOver {
  const char* picture;
  int pictureX, pictureY, textX, textY;
};
const std::map<str, DrawnOver> kDrawnOver = {
    {"scripts/book/title.lua", {"images/book/page_title.png", 0, 0, 0, 0}},
    {"scripts/book/games.lua", {"images/book/page_front.png", 0, 0, 0, 0}},
    {"scripts/book/garden.lua", {"images/book/page_front.png", 0, 0, 0, 0}},
    {"scripts/book/dark_house.lua", {"images/book/page_back.png", 0, 0, 0, 0}},
    {"scripts/book/night_sky.lua", {"images/book/page_back.png", 0, 0, 0, 0}},
    {"scripts/book/attic.lua", {"images/book/page_back.png", 0, 0, 0, 0}},
    {"scripts/note_letter.lua", {"anim/items/letter_large.png", 250, 140, 270, 165}},
    // A sheet of three frames as the tablet glows into sight: its last, the
    // tablet in full, lies at 270, 150.
    {"scripts/note_tablet.lua", {"anim/items/tablet_large.png", 270 - 520, 150, 290, 190}},
    {"scripts/sign_text.lua", {"images/scenes/gallery.png", 0, 0, 575, 55}},
};

// Words the art scripts paint into pictures, each a box of the picture that
// holds words of one size and colour on one ground: Help's five pages on
// their bands, and each end screen's title, its words and its box.
struct Painted {
  TRect box;
  int size;  // px
};
const std::vector<Painted> kEndScreen = {{{0, 190, 800, 240}, 40},
                                         {{0, 260, 800, 290}, 18},
                                         {{310, 446, 490, 480}, 22},
                                         {{310, 482, 490, 512}, 14}};
const std::map<str, std::vector<Painted>> kPainted = {
    {"images/tutorial/bands.png",
     {{{0, 0, 300, 100}, 15},
      {{0, 100, 300, 200}, 15},
      {{0, 200, 300, 300}, 15},
      {{0, 300, 300, 400}, 15},
      {{0, 400, 300, 500}, 15}}},
    {"images/scenes/the_end.png", kEndScreen},
    {"images/scenes/the_end_story.png", kEndScreen},
    {"images/scenes/the_end_vethra.png", kEndScreen},
    {"images/scenes/end_under_water.png", kEndScreen},
    {"images/scenes/end_poison.png", kEndScreen},
    {"images/scenes/end_poison_vethra.png", kEndScreen},
    {"images/scenes/end_poison_keep.png", kEndScreen},
};

TStringTable* Strings() {
  return TPlatform::GetInstance()->GetStringTable();
}

// How the laid-out text runs past its window, or empty when it fits.
str Overflow(TText* text) {
  const TRect b = text->GetTextBounds();
  if (b.left < 0 || b.right > text->GetWidth())
    return str::format("is %d px wide in a window %d wide", b.Width(), text->GetWidth());
  if (b.bottom > text->GetHeight())
    return str::format("is %d px high in a window %d high", b.Height(), text->GetHeight());
  return str();
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(double r, double g, double b) {
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Ratio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The ratio a text needs against what lies under it: large text (24 px and
// more) is read at 3:1, the rest at 4.5:1.
double NeededRatio(int size) {
  return size >= 24 ? 3.0 : 4.5;
}

// The lowest contrast of text of `colour` against the pixels `backdrop` draws
// under the screen rectangle `box`, with `text` itself left out. Where the
// window lets the scene through, the scene may be anything: a see-through
// pixel is taken over black and over white, whichever reads worse. 0 when
// the box lies on no pixel of the backdrop.
double LowestContrast(TWindow* backdrop, const TRect& box, TColor32 colour,
                      const std::function<void(bool)>& shown) {
  shown(false);
  TRenderer* renderer = TRenderer::GetInstance();
  TTextureRef picture = renderer->RenderWindowToTexture(backdrop);
  shown(true);
  const int w = picture->GetWidth(), h = picture->GetHeight();
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  if (pixels.empty() || !renderer->ReadTarget(picture.get(), pixels.data())) return 0;
  const TRect at = backdrop->GetWindowRect();
  const TRect under = box.Intersect(at);
  const double fa = colour.Alpha() / 255.0;
  double lowest = 0;
  bool seen = false;
  for (int y = under.top; y < under.bottom; ++y) {
    for (int x = under.left; x < under.right; ++x) {
      const TColor32 p(pixels[size_t(y - at.top) * w + (x - at.left)]);
      const double a = p.Alpha() / 255.0;
      for (double scene : {0.0, 255.0}) {
        if (a == 1 && scene > 0) continue;
        const double r = p.Red() * a + scene * (1 - a), g = p.Green() * a + scene * (1 - a),
                     b = p.Blue() * a + scene * (1 - a);
        const double text = Luminance(colour.Red() * fa + r * (1 - fa), colour.Green() * fa + g * (1 - fa),
                                      colour.Blue() * fa + b * (1 - fa));
        const double ratio = Ratio(text, Luminance(r, g, b));
        if (!seen || ratio < lowest) lowest = ratio;
        seen = true;
      }
    }
  }
  return lowest;
}

// The contrast of words painted in `box` of a picture: the ground is the
// colour most of the box shows, the words' colour the one that stands out
// from it most (the glyphs' solid middles; their smoothed edges lie between).
double PaintedContrast(TTexture* picture, const TRect& box) {
  std::map<uint32_t, int> counts;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) ++counts[picture->GetPixel(x, y) | 0xFF000000u];
  if (counts.empty()) return 0;
  auto ground = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
  const TColor32 g(ground->first);
  const double lg = Luminance(g.Red(), g.Green(), g.Blue());
  double best = 1;
  for (const auto& c : counts) {
    const TColor32 p(c.first);
    best = std::max(best, Ratio(lg, Luminance(p.Red(), p.Green(), p.Blue())));
  }
  return best;
}

// Where a string-table key is shown, read from the content as the game's
// readers name it.
struct Shown {
  std::map<str, std::set<int>> hints;  // key -> the hint kinds it is shown in
  std::set<str> captions;
  std::set<str> scripts;  // window scripts the content names
};

str Trimmed(const str& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == str::npos) return str();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void ForEachElement(TXmlNode* node, const std::function<void(TXmlNode*)>& visit) {
  visit(node);
  for (size_t i = 0; i < node->GetChildCount(); ++i) ForEachElement(node->GetChildAt(i), visit);
}

// A hint is any text the content names by a "hint_" key (a guide hint, a
// hint action or result, a timer's or an item's hint), in the kind of window
// its element's "hint_type" asks for; a caption is a "caption" attribute or
// the text of an element named for a caption ("locked_caption" ...).
Shown ReadContent(const str& root) {
  Shown shown;
  for (const char* folder : {"cfg", "layouts", "worlds"}) {
    if (!fs::is_directory(fs::path(std::string(root)) / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(std::string(root)) / folder)) {
      if (entry.path().extension() != ".xml") continue;
      TXmlNode doc;
      if (!doc.ParseFile(entry.path().string())) continue;
      ForEachElement(&doc, [&](TXmlNode* e) {
        std::vector<std::pair<str, str>> values = {{str(), Trimmed(e->GetContent())}};
        str name, value;
        e->ResetAttributes();
        while (e->GetNextAttribute(&name, &value)) values.emplace_back(name, value);
        for (const auto& nv : values) {
          const bool caption =
              nv.first.empty() ? e->GetName().find("caption") != str::npos : nv.first == "caption";
          if (caption && !nv.second.empty()) shown.captions.insert(nv.second);
          if (nv.second.starts_with("hint_") && Strings()->Has(nv.second))
            shown.hints[nv.second].insert(ParseHintKind(e->GetAttribute("hint_type")));
          if (nv.second.starts_with("scripts/") && nv.second.ends_with(".lua"))
            shown.scripts.insert(nv.second);
        }
      });
    }
  }
  return shown;
}

class Checker {
 public:
  std::vector<str> problems;

  void Check(const str& where, TText* text, const str& key) {
    if (!text) {
      problems.push_back(where + ": has no text window");
      return;
    }
    if (!key.empty()) text->SetText(Strings()->GetString(key));
    if (text->GetText().empty()) return;
    const str overflow = Overflow(text);
    const str named = where + (text->GetName().empty() ? str() : " \"" + text->GetName() + "\"") + ": " +
                      (key.empty() ? str() : key + " ");
    if (!overflow.empty()) problems.push_back(named + overflow);
    const TRect window = text->GetWindowRect();
    const TRect box = text->GetTextBounds().Offset(window.left, window.top).Intersect(window);
    Contrast(named, text, box, text->GetColor(), text->GetSize(), [text](bool on) { text->Show(on); });
  }

  // A button's label as the button draws it: whole, for the content's own
  // words are written to fit inside the button's margins (a button shortens
  // a name that does not, not a content text), and against the button's
  // picture at rest.
  void Label(const str& where, TButton* button) {
    const str label = button->GetLabel();
    if (label.empty()) return;
    const str named = where + " \"" + button->GetName() + "\": the label ";
    if (button->GetShownLabel() != label)
      problems.push_back(
          named +
          str::format("is %d px wide, shortened to \"%s\" in a button %d wide less %d px at each side",
                      int(TFont::MeasureText(button->GetFont(), button->GetFontSize(), label).x),
                      button->GetShownLabel().c_str(), button->GetWidth(), int(TButton::kLabelMargin)));
    const TRect window = button->GetWindowRect();
    const TRect box = button->GetLabelRect().Offset(window.left, window.top);
    Contrast(named, button, box, button->GetColor(), button->GetFontSize(),
             [button, label](bool on) { button->SetLabel(on ? label : str()); });
  }

  // The script run in a modal window of its own, as the game opens it; each
  // text it shows checked, and `keys` shown in its window `name` one by one.
  void Script(const str& script, const str& name = str(), const std::vector<str>& keys = {}) {
    TWindowManager* wm = TWindowManager::GetInstance();
    auto given = kGiven.find(script);
    if (given != kGiven.end()) wm->GetScript()->DoLuaString(given->second);
    TModalWindow* modal = new TModalWindow();
    modal->SetName("temp_modal");
    modal->SetWindowSize(800, 600);  // the screen, as the game opens it
    wm->PushModal(modal);
    wm->RunScript(modal, script);
    auto opener = kOpenedBy.find(script);
    if (opener != kOpenedBy.end()) wm->DoLuaString(modal, opener->second);
    auto over = kDrawnOver.find(script);
    if (over != kDrawnOver.end() && !modal->GetChildren().empty()) {
      modal->GetChildren().front()->SetWindowPos(over->second.textX, over->second.textY);
      TImage* picture = new TImage();
      picture->SetTexture(TTexture::Get(over->second.picture));
      picture->SetWindowPos(over->second.pictureX, over->second.pictureY);
      modal->AdoptChild(picture, false);
    }
    mBackdrop = modal;
    CheckTree(script, modal);
    if (!name.empty()) {
      TText* text = WindowCast<TText>(modal->GetChildWindow(name, -1));
      for (const str& key : keys) Check(script, text, key);
    }
    mBackdrop = nullptr;
    wm->PopModal(modal);
  }

  void Hint(int kind, const str& key) {
    IGHint* window = kind == IHint::kBigHint          ? static_cast<IGHint*>(CreateBigHintWindow())
                     : kind == IHint::kAutoDeleteHint ? static_cast<IGHint*>(CreateAutoDeleteHintWindow())
                                                      : static_cast<IGHint*>(CreateSmallHintWindow());
    const char* kinds[] = {"big", "small", "autodelete"};
    const str where = str::format("the %s hint", kinds[kind < 0 || kind > 2 ? 1 : kind]);
    if (!window) {
      problems.push_back(where + ": no window");
      return;
    }
    mBackdrop = window;
    Check(where, WindowCast<TText>(window->GetChildWindow("hint_text", -1)), key);
    CheckTree(where, window, false);
    mBackdrop = nullptr;
    delete window;
  }

  void Caption(const str& key) {
    OSceneCaption caption;
    caption.SetAnchor(0, 0);
    caption.SetKey(key);
    mBackdrop = &caption;
    Check("the caption", caption.GetTextWindow(), str());
    mBackdrop = nullptr;
    const TRect frame = caption.GetFrameRect();
    const TRect text = caption.GetTextWindow()->GetTextBounds();
    if (text.Height() > frame.Height() || frame.Width() + OSceneCaption::kGap > OSceneCaption::kRightLimit)
      problems.push_back(str::format("the caption: %s is %d by %d px in a frame %d by %d", key.c_str(),
                                     text.Width(), text.Height(), frame.Width(), frame.Height()));
  }

  // Each phrase of each dialog of the items guide, in the text window the
  // dialog makes for it.
  void Dialogs() {
    TXmlNode* entries = OGameConfig::GetInstance()->GetItemsGuideEntries();
    for (size_t i = 0; entries && i < entries->GetChildCount(); ++i) {
      TXmlNode* item = entries->GetChildAt(i);
      TXmlNode* dialog = item->GetAttribute("type") == "dialog" ? item->GetChild("dialog") : nullptr;
      for (size_t j = 0; dialog && j < dialog->GetChildCount(); ++j) {
        TXmlNode* phrase = dialog->GetChildAt(j);
        const str prefix = phrase->GetAttribute("my") == "true" ? "my_" : "his_";
        DefineStyle(dialog->GetAttribute(prefix + "table"));
        // The phrase over its bubble, both placed on the screen as the
        // dialog places them.
        TWindow screen;
        screen.SetWindowSize(800, 600);
        screen.AdoptChild(ODialogItem::MakePhraseBubble(item, prefix));
        TText* text = ODialogItem::MakePhraseText(dialog, prefix, nullptr);
        screen.AdoptChild(text);
        mBackdrop = &screen;
        Check("the dialog " + item->GetName(), text, Trimmed(phrase->GetContent()));
        mBackdrop = nullptr;
      }
    }
  }

 private:
  // The dialogs' phrase styles are globals the start script defines among
  // much else that needs the running game: only their own lines are run.
  static void DefineStyle(const str& table) {
    std::ifstream file(TPlatform::ResolvePath("scripts/mainloop.lua"));
    std::string line;
    while (!table.empty() && std::getline(file, line))
      if (line.rfind(table + " = ", 0) == 0) TWindowManager::GetInstance()->GetScript()->DoLuaString(line);
  }

  // Each text of the tree (when `texts`) and each button's label.
  void CheckTree(const str& where, TWindow* window, bool texts = true) {
    if (TText* text = WindowCast<TText>(window); text && texts) Check(where, text, str());
    if (TButton* button = WindowCast<TButton>(window)) Label(where, button);
    for (TWindow* child : window->GetChildren()) CheckTree(where, child, texts);
  }

  // What lies under a text: the largest window around it, up to the one
  // shown, that holds the whole text window (a panel parked off the screen
  // until it slides in is drawn on its own).
  TWindow* Backdrop(TWindow* text) const {
    const TRect rect = text->GetWindowRect();
    TWindow* backdrop = text->GetParent() ? text->GetParent() : text;
    for (TWindow* w = backdrop; w; w = w->GetParent()) {
      const TRect around = w->GetWindowRect();
      if (rect.Intersect(around) == rect) backdrop = w;
      if (w == mBackdrop) break;
    }
    return backdrop;
  }

  void Contrast(const str& named, TWindow* text, const TRect& box, TColor32 colour, int size,
                const std::function<void(bool)>& shown) {
    if (!mBackdrop || box.IsEmpty()) return;
    const double ratio = LowestContrast(Backdrop(text), box, colour, shown);
    const str problem =
        named + str::format("reads at %.1f:1 against what lies under it; text of %d px needs %.1f:1", ratio,
                            size, NeededRatio(size));
    // A hint's button is the same in every hint of its kind: told once.
    if (ratio < NeededRatio(size) && std::find(problems.begin(), problems.end(), problem) == problems.end())
      problems.push_back(problem);
  }

  TWindow* mBackdrop = nullptr;  // the window shown, whose pictures lie under its texts
};

// The problems of the tree at `root`.
std::vector<str> CheckWords(const str& root) {
  static bool opened = TRenderer::GetInstance()->Open(true, false);
  (void)opened;
  const str oldRoot = TPlatform::GetContentRoot();
  TPlatform::SetHeadless(true);
  TPlatform::SetContentRoot(root);
  TFont::Shutdown();  // the tree's own font map
  OGameConfig::DeleteInstance();
  Strings()->Load("strings/strings.xml");
  TWindowManager* wm = TWindowManager::GetInstance();
  if (!wm->HasWindowType("GSmallHint")) RegisterWindowTypes(wm);

  Checker checker;
  const Shown shown = ReadContent(root);
  for (const auto& hint : shown.hints)
    for (int kind : hint.second) checker.Hint(kind, hint.first);
  for (const str& key : shown.captions) checker.Caption(key);
  // A caption's words that nothing shows say nothing true of the game.
  TXmlNode strings;
  if (strings.ParseFile(TPlatform::ResolvePath("strings/strings.xml")))
    ForEachElement(&strings, [&](TXmlNode* e) {
      const str key = e->GetAttribute("key");
      if (key.starts_with("cap_") && !shown.captions.count(key))
        checker.problems.push_back("the caption " + key + ": no thing of the content shows it");
    });
  checker.Dialogs();
  for (const auto& painted : kPainted) {
    TTextureRef picture = TTexture::Get(painted.first);
    if (!picture || picture->IsEmpty()) continue;  // a tree without the picture
    for (const Painted& words : painted.second) {
      const double ratio = PaintedContrast(picture.get(), words.box);
      if (ratio < NeededRatio(words.size))
        checker.problems.push_back(str::format(
            "%s: the words painted at %d,%d read at %.1f:1 against their ground; words of %d px need %.1f:1",
            painted.first.c_str(), words.box.left, words.box.top, ratio, words.size,
            NeededRatio(words.size)));
    }
  }

  // The words the game puts together from pieces: every refusal for want
  // of room as it is told, and the question before writing over the
  // longest kind of save name the game gives.
  std::vector<str> notices(std::begin(kNoticeKeys), std::end(kNoticeKeys));
  for (bool newGame : {false, true})
    for (bool inPlay : {false, true})
      for (int moves = 1; moves <= 3; ++moves)
        for (int missing = 1; missing <= (moves == 3 ? 2 : 1); ++missing) {
          OSaveData::TakeOver plan;
          plan.autosave = moves & 1;
          plan.quick = moves & 2;
          plan.rowsMissing = missing;
          ONotices::Clear();
          GGameWnd::RefuseForRoom(plan, newGame, inPlay);
          const str key = str::format("words_refusal_%zu", notices.size());
          Strings()->Set(key, ONotices::PeekText());
          notices.push_back(key);
        }
  ONotices::Clear();
  Strings()->Set("words_write_over", Strings()->GetStringOr("save_write_over", "Write over \"%s\"?",
                                                            "Game 1000, Mirror board (quick) (3)"));

  std::set<str> scripts = shown.scripts;
  for (const char* folder : {"scripts", "scripts/book"}) {
    if (!fs::is_directory(fs::path(std::string(root)) / folder)) continue;
    for (const auto& entry : fs::directory_iterator(fs::path(std::string(root)) / folder))
      if (entry.path().extension() == ".lua")
        scripts.insert(str(folder) + "/" + entry.path().filename().string());
  }
  const std::vector<str> popups(std::begin(kPopupKeys), std::end(kPopupKeys));
  for (const str& script : scripts) {
    if (kNotShown.count(script)) continue;
    if (script == "scripts/popup.lua")
      checker.Script(script, "popup_text", popups);
    else if (script == "scripts/notice.lua")
      checker.Script(script, "notice_text", notices);
    else if (script == "scripts/leavegame.lua")
      checker.Script(script, "leave_question", {"leave_autosave_off", "leave_not_saved"});
    else if (script == "scripts/yesno.lua")
      checker.Script(script, "dialog_body", {"deleteconfirm", "words_write_over"});
    else
      checker.Script(script);
  }

  OGameConfig::DeleteInstance();
  TWindowManager::DestroyInstance();
  TFont::Shutdown();
  TPlatform::SetContentRoot(oldRoot);
  return checker.problems;
}

}  // namespace

// Writes `file` of `tree` with `from` changed to `to` (the first of them).
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << ": " << from;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

// The bundled tree with one text of each kind of window made far too long,
// and a few texts given a colour that stands out too little from what lies
// under them: each is found, in its window, and nothing else.
TEST(WordsTest, EachKindOfWindow) {
  const fs::path content = fs::path(TOLVANE_TEST_FIXTURES) / ".." / ".." / "content";
  char tmpl[] = "/tmp/tolvane-words-XXXXXX";
  ASSERT_TRUE(mkdtemp(tmpl));
  const fs::path tree = tmpl;
  fs::copy(content, tree, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  const str tooLong = "A text far too long for the window it is shown in, said again and again. ";
  str longer;
  for (int i = 0; i < 8; ++i) longer += tooLong;
  const struct {
    const char* key;
    const char* where;  // the start of its problem's line
  } cases[] = {
      {"hint_house_lit", "the big hint \"hint_text\": hint_house_lit is"},
      {"hint_find_the_way", "the autodelete hint \"hint_text\": hint_find_the_way is"},
      {"hint_coin", "the small hint \"hint_text\": hint_coin is"},
      {"cap_coin", "the caption \"text\": is"},
      {"hint_game_saved", "scripts/popup.lua \"popup_text\": hint_game_saved is"},
      {"notice_save_cut", "scripts/notice.lua \"notice_text\": notice_save_cut is"},
      {"cook_tutorial_text", "scripts/cook_tutorial.lua \"cook_tutorial_text\": is"},
      {"note_tablet", "scripts/note_tablet.lua \"tablet_text\": is"},
      {"dlg_old_man_thanks", "the dialog old_man: dlg_old_man_thanks is"},
      {"cap_nowhere", "the caption cap_nowhere: no thing of the content shows it"},
      {"resume", "scripts/localmenu.lua \"btn_Resume\": the label is"},
      // Colours: the old man's words pale on his pale bubble, a page's
      // heading pale on the book's paper (a picture the game draws it over),
      // the lesson's OK on its button.
      {"(colour) dialog", "the dialog old_man: dlg_old_man_hello reads at 1."},
      {"(colour) book", "scripts/book/attic.lua \"heading\": reads at 1."},
      {"(colour) button", "scripts/cook_tutorial.lua \"cook_tutorial_ok\": the label reads at 1."},
      // Texts run past the picture under them lie on the scene, which may be
      // as light or as dark as they are.
      {"(past its picture) dialog", "the dialog old_man: dlg_old_man_thanks reads at 1."},
      {"(past its picture) popup", "scripts/popup.lua \"popup_text\": hint_game_saved reads at 1."},
  };
  const fs::path scripts = tree / "scripts";
  Edit(scripts / "mainloop.lua", "DialogOldManText = {size = 17, color = {60, 30, 20}",
       "DialogOldManText = {size = 17, color = {250, 236, 200}");
  Edit(scripts / "book" / "attic.lua", "size = 18, color = {60, 36, 20}",
       "size = 18, color = {250, 236, 200}");
  Edit(scripts / "cook_tutorial.lua", "DoModal(\"scripts/menukit.lua\")",
       "DoModal(\"scripts/menukit.lua\")\nlocal lesson = MenuKit.lesson\nfunction MenuKit.lesson(...)\n"
       "  local modal = lesson(...)\n  for _, w in ipairs(modal) do\n"
       "    if w.type == \"TButton\" then w.color = {0x50, 0x5a, 0x6e} end\n  end\n  return modal\nend");
  TXmlNode strings;
  ASSERT_TRUE(strings.ParseFile((tree / "strings" / "strings.xml").string()));
  TXmlNode* table = strings.GetName() == "strings" ? &strings : strings.GetChild("strings");
  ASSERT_TRUE(table);
  for (size_t i = 0; i < table->GetChildCount(); ++i)
    for (const auto& c : cases)
      if (table->GetChildAt(i)->GetAttribute("key") == c.key)
        table->GetChildAt(i)->SetContent(
            str(c.key) == "cap_coin" || str(c.key) == "hint_game_saved" ? tooLong : longer);
  TXmlNode* unshown = table->CreateChild("s");
  unshown->SetAttribute("key", "cap_nowhere");
  unshown->SetContent("A caption of nothing");
  ASSERT_TRUE(strings.SaveFile((tree / "strings" / "strings.xml").string()));

  const std::vector<str> problems = CheckWords(tree.string());
  fs::remove_all(tree);
  std::string all;
  for (const str& problem : problems) all += problem + "\n";
  for (const auto& c : cases) {
    int found = 0;
    for (const str& problem : problems) found += problem.starts_with(c.where) ? 1 : 0;
    EXPECT_EQ(1, found) << c.key << " in:\n" << all;
  }
  EXPECT_EQ(std::size(cases), problems.size()) << all;
}

// The tree CTest names: each text that does not fit is a failure of its own.
TEST(WordsTest, ContentTree) {
  const char* tree = std::getenv("TOLVANE_WORDS_TREE");
  if (!tree || !*tree) GTEST_SKIP() << "TOLVANE_WORDS_TREE names no content tree";
  for (const str& problem : CheckWords(tree)) ADD_FAILURE() << problem;
}
