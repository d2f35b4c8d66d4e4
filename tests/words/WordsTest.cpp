// Every text a content tree shows, laid out in the window it is shown in, with
// the game's own fonts, window scripts and readers: a text that runs past its
// window's edge is cut off on screen. The bundled tree is named by
// TOLVANE_WORDS_TREE (CTest gives it); a copy of it with a few texts made too
// long shows that each kind of window is measured.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "game/GSceneCaption.h"
#include "game/GWindowTypes.h"
#include "game/OGameConfig.h"
#include "items/ODialogItem.h"
#include "rules/hints/GAutoDeleteHint.h"
#include "rules/hints/GBigHint.h"
#include "rules/hints/GSmallHint.h"
#include "rules/hints/IHint.h"
#include "sdk/TFont.h"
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
const char* const kNoticeKeys[] = {"notice_prefs_moved",   "notice_prefs_kept",     "notice_save_cut",
                                   "notice_load_refused",  "notice_no_autosave",    "notice_save_damaged",
                                   "notice_no_quick_save", "notice_quick_keys_left"};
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
    if (!overflow.empty())
      problems.push_back(where + (text->GetName().empty() ? str() : " \"" + text->GetName() + "\"") + ": " +
                         (key.empty() ? str() : key + " ") + overflow);
  }

  // The script run in a modal window of its own, as the game opens it; each
  // text it shows checked, and `keys` shown in its window `name` one by one.
  void Script(const str& script, const str& name = str(), const std::vector<str>& keys = {}) {
    TWindowManager* wm = TWindowManager::GetInstance();
    auto given = kGiven.find(script);
    if (given != kGiven.end()) wm->GetScript()->DoLuaString(given->second);
    TModalWindow* modal = new TModalWindow();
    modal->SetName("temp_modal");
    wm->PushModal(modal);
    wm->RunScript(modal, script);
    CheckTree(script, modal);
    if (!name.empty()) {
      TText* text = WindowCast<TText>(modal->GetChildWindow(name, -1));
      for (const str& key : keys) Check(script, text, key);
    }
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
    Check(where, WindowCast<TText>(window->GetChildWindow("hint_text", -1)), key);
    delete window;
  }

  void Caption(const str& key) {
    OSceneCaption caption;
    caption.SetAnchor(0, 0);
    caption.SetKey(key);
    Check("the caption", caption.GetTextWindow(), str());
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
        std::unique_ptr<TText> text(ODialogItem::MakePhraseText(dialog, prefix, nullptr));
        Check("the dialog " + item->GetName(), text.get(), Trimmed(phrase->GetContent()));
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

  void CheckTree(const str& where, TWindow* window) {
    if (TText* text = WindowCast<TText>(window)) Check(where, text, str());
    for (TWindow* child : window->GetChildren()) CheckTree(where, child);
  }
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

  std::set<str> scripts = shown.scripts;
  for (const char* folder : {"scripts", "scripts/book"}) {
    if (!fs::is_directory(fs::path(std::string(root)) / folder)) continue;
    for (const auto& entry : fs::directory_iterator(fs::path(std::string(root)) / folder))
      if (entry.path().extension() == ".lua")
        scripts.insert(str(folder) + "/" + entry.path().filename().string());
  }
  const std::vector<str> popups(std::begin(kPopupKeys), std::end(kPopupKeys));
  const std::vector<str> notices(std::begin(kNoticeKeys), std::end(kNoticeKeys));
  for (const str& script : scripts) {
    if (kNotShown.count(script)) continue;
    if (script == "scripts/popup.lua")
      checker.Script(script, "popup_text", popups);
    else if (script == "scripts/notice.lua")
      checker.Script(script, "notice_text", notices);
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

// The bundled tree with one text of each kind of window made far too long:
// each is found, in its window, and nothing else.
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
  };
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
