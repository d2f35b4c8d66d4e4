#include "OSaveData.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "game/GStartup.h"
#include "game/OGame.h"
#include "game/ONotices.h"
#include "game/OUsersManager.h"
#include "sdk/TPlatform.h"
#include "sdk/TPrefs.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TXmlNode.h"

namespace {
const char* const kSaveRoot = "save_data";
const char* const kSaveName = "save";
const char* const kSlotAttr = "ind";
const char* const kNameAttr = "save_name";
// Older builds never read it, so their saves read as they did.
const char* const kGameAttr = "game";
// On a game's autosave or quick save kept in a save-window slot while
// another game plays: the slot it came from, where it goes back.
const char* const kAsideAttr = "aside";
// Where a save-data text that no longer parses is kept, numbered from the
// second on, so a damaged document can still be looked at.
const char* const kDamagedKey = "save_damaged";
// Slot numbers beyond this are not believed: a damaged "ind" must not make
// the save windows allocate millions of empty names.
const int kMaxSlot = OSaveData::kLastSlot;

TPrefs* Prefs() {
  OUsersManager* users = OUsersManager::GetInstance();
  return users ? users->GetPrefs() : nullptr;
}

int CurrentUser() {
  TPrefs* prefs = Prefs();
  return prefs ? prefs->GetInt("curuser", -1) : -1;
}

// The document in `text`, or null when it does not parse or is not save data.
std::unique_ptr<TXmlNode> Parse(const str& text, int user) {
  std::unique_ptr<TXmlNode> doc(new TXmlNode());
  str what = str::format("save data of player %d", user);
  if (!doc->ParseString(text, what)) return nullptr;
  if (doc->GetName() != kSaveRoot) {
    Report("%s: the root is \"%s\", not \"%s\"", what.c_str(), doc->GetName().c_str(), kSaveRoot);
    return nullptr;
  }
  return doc;
}

// The slot a "save" element stands for: its "ind" written exactly as the
// game writes a slot number, within the believable slots; -1 otherwise. The
// one rule for finding, replacing and listing saves, so a save never deletes
// a record that a load would refuse ("", "x", "1x", "01" are no slot).
int SlotOf(const TXmlNode* save) {
  if (save->GetName() != kSaveName) return -1;
  const str ind = save->GetAttribute(kSlotAttr);
  const int slot = ind.to_int();
  return slot >= 0 && slot <= kMaxSlot && ind == str::format("%d", slot) ? slot : -1;
}

TXmlNode* Find(const TXmlNode* doc, int slot) {
  if (!doc) return nullptr;
  for (size_t i = 0; i < doc->GetChildCount(); ++i)
    if (SlotOf(doc->GetChildAt(i)) == slot) return doc->GetChildAt(i);
  return nullptr;
}

// A document cut short (a crash or a full disk while it was written): the
// slots before the cut, that is the longest text ending with a whole
// "</save>" that parses once its root is closed. `cut` is where the rest
// begins. Null when no slot is whole.
std::unique_ptr<TXmlNode> ParseWholeSlots(const str& text, size_t* cut) {
  static const char kClose[] = "</save>";
  // Only the last few ends are tried: a cut loses the slot it fell in.
  int tries = 16;
  for (size_t end = text.rfind(kClose); end != std::string::npos && tries-- > 0;
       end = end == 0 ? std::string::npos : text.rfind(kClose, end - 1)) {
    const size_t at = end + sizeof kClose - 1;
    std::unique_ptr<TXmlNode> doc(new TXmlNode());
    if (doc->ParseStringQuietly(text.substr(0, at) + "</" + kSaveRoot + ">") && doc->GetName() == kSaveRoot) {
      *cut = at;
      return doc;
    }
  }
  return nullptr;
}

str Words(const char* key, const char* fallback, const str& a1 = str(), const str& a2 = str()) {
  return TPlatform::GetInstance()->GetStringTable()->GetStringOr(key, fallback, a1, a2);
}

// Where a save was made, as the player knows the place: the content's name
// for the scene, else its id read as words ("living_room" as "Living room").
str PlaceName(const str& sceneId) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  if (!sceneId.empty() && strings->Has("place_" + sceneId)) return strings->GetString("place_" + sceneId);
  if (sceneId.empty()) return Words("place_unknown", "Somewhere");
  str words = sceneId;
  for (char& c : words)
    if (c == '_') c = ' ';
  if (words[0] >= 'a' && words[0] <= 'z') words[0] = char(words[0] - 'a' + 'A');
  return words;
}

// The first of "save_damaged", "save_damaged.1", ... that the player does
// not have yet: no damage ever replaces an earlier copy.
str FreeDamagedKey(TPrefs* prefs, int user) {
  str key = kDamagedKey;
  for (int n = 1; prefs->Has(key, user); ++n) key = str::format("%s.%d", kDamagedKey, n);
  return key;
}
}  // namespace

const char* const OSaveData::kPrefKey = "save";
const char* const OSaveData::kEmptyDocument = "<save_data></save_data>";
OSaveData* OSaveData::sInstance = nullptr;

OSaveData* OSaveData::GetInstance() {
  if (!sInstance) {
    sInstance = new OSaveData();
    // A change of player must never leave the last player's slots in
    // memory, where the next save would write them under the new player.
    // Deleting a player can move another one under the same index, so the
    // document is read again whatever the index.
    if (OUsersManager* users = OUsersManager::GetInstance())
      sInstance->mListenerId = users->AddUserChangedListener([] {
        if (sInstance && sInstance->mDocument) sInstance->Reload();
      });
    SetShutdownStep(kShutdownSaveData, [] { OSaveData::DeleteInstance(); });
  }
  return sInstance;
}

bool OSaveData::HasInstance() {
  return sInstance != nullptr;
}

void OSaveData::DeleteInstance() {
  delete sInstance;
  sInstance = nullptr;
}

OSaveData::~OSaveData() {
  if (mListenerId)
    if (OUsersManager* users = OUsersManager::GetInstance()) users->RemoveUserChangedListener(mListenerId);
}

str OSaveData::ReadPreference() {
  TPrefs* prefs = Prefs();
  return prefs ? prefs->GetStr(kPrefKey, kEmptyDocument, CurrentUser()) : str(kEmptyDocument);
}

void OSaveData::Load() {
  int user = CurrentUser();
  if (mDocument && user == mUserIndex) return;
  ParseFor(user);
}

void OSaveData::Reload() {
  ParseFor(CurrentUser());
}

void OSaveData::ParseFor(int user) {
  mUserIndex = user;
  mNewSave = nullptr;
  const str text = ReadPreference();
  mDocument = Parse(text, user);
  if (mDocument) return;
  size_t cut = 0;
  mDocument = ParseWholeSlots(text, &cut);
  if (mDocument) {
    KeepAside(text.substr(cut), *mDocument, user);
    return;
  }
  mDocument.reset(new TXmlNode(kSaveRoot));
  KeepAside(text, *mDocument, user);
}

void OSaveData::KeepAside(const str& damaged, const TXmlNode& kept, int user) {
  TPrefs* prefs = Prefs();
  // -1 is a game played with no player made: its saves are global values.
  if (!prefs || user < -1 || user >= prefs->GetNumUsers()) {
    Report("the saved games of player %d cannot be read; they read as empty", user);
    return;
  }
  // Moved aside now, not at the next save: the player is told where the
  // copy is, and a later damage must find this one kept.
  const str key = FreeDamagedKey(prefs, user);
  prefs->SetStr(key, damaged, user, false);
  if (kept.GetChildCount() > 0) {
    prefs->SetStr(kPrefKey, kept.AsString(), user, true);
    Report(
        "the saved games of player %d were cut short; the %zu slot(s) before the cut are kept, the rest is "
        "kept as \"%s\" in %s",
        user, kept.GetChildCount(), key.c_str(), prefs->GetPath().c_str());
    ONotices::Push("notice_save_cut",
                   "A saved game was cut short and could not be read. What was cut off was kept in %s under "
                   "\"%s\"; the saved games before it are kept.",
                   prefs->GetPath(), key);
    return;
  }
  prefs->SetStr(kPrefKey, kEmptyDocument, user, true);
  Report(
      "the saved games of player %d cannot be read; kept as \"%s\" in %s, and the list of saves starts "
      "empty",
      user, key.c_str(), prefs->GetPath().c_str());
  ONotices::Push(
      "notice_save_damaged",
      "The saved games could not be read. They were kept in %s under \"%s\", and the list of saved "
      "games starts empty.",
      prefs->GetPath(), key);
}

bool OSaveData::Store() {
  TPrefs* prefs = Prefs();
  if (!mDocument || !prefs) return false;
  // Slot by slot, so the message can say which one; whatever fails, what is
  // stored stays as it was, and so does the document in memory.
  for (size_t i = 0; i < mDocument->GetChildCount(); ++i) {
    TXmlNode* save = mDocument->GetChildAt(i);
    if (save->RoundTrips()) continue;
    if (save == mNewSave)
      Report(
          "save data of player %d: slot %d would not read back as written; the game is not saved, and the "
          "slot keeps what it held",
          mUserIndex, SlotOf(save));
    else
      Report(
          "save data of player %d: the stored <%s> with slot \"%s\" would not read back as it was read; "
          "the game is not saved",
          mUserIndex, save->GetName().c_str(), save->GetAttribute(kSlotAttr).c_str());
    Reload();
    return false;
  }
  mNewSave = nullptr;
  if (!prefs->SetStr(kPrefKey, mDocument->AsString(), mUserIndex, true)) {
    Report("save data of player %d: %s could not be written; the game is not saved", mUserIndex,
           prefs->GetPath().c_str());
    return false;
  }
  return true;
}

TXmlNode* OSaveData::CreateSave(int slot, const str& name, int game) {
  Reload();
  for (size_t i = mDocument->GetChildCount(); i-- > 0;) {
    TXmlNode* save = mDocument->GetChildAt(i);
    if (SlotOf(save) == slot) mDocument->RemoveChild(save);
  }
  mNewSave = mDocument->CreateChild(kSaveName);
  mNewSave->SetAttribute(kNameAttr, name);
  mNewSave->SetAttribute(kSlotAttr, str::format("%d", slot));
  if (game > 0) mNewSave->SetAttribute(kGameAttr, str::format("%d", game));
  return mNewSave;
}

TXmlNode* OSaveData::FindSave(int slot) {
  Reload();
  return Find(mDocument.get(), slot);
}

str OSaveData::SlotName(int slot) {
  return slot == kQuickSaveSlot ? TPlatform::GetInstance()->GetStringTable()->GetString("quicksave")
                                : str("Autosave");
}

namespace {
// A name as it reads: lower case, spaces at either end dropped and each run
// of spaces inside one.
str AsRead(const str& name) {
  str out;
  bool space = false;
  for (char c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

int OSaveData::SlotNamed(const str& name) {
  const str read = AsRead(name);
  for (int slot : {int(kAutosaveSlot), int(kQuickSaveSlot)}) {
    const str own = AsRead(SlotName(slot));
    if (!own.empty() && read == own) return slot;
  }
  return -1;
}

namespace {
// The slot (the autosave or the quick save) a save kept aside came from, by
// its marker; -1 for none, or one no move writes.
int AsideKind(const TXmlNode* save) {
  const str kind = save->GetAttribute(kAsideAttr);
  return kind == "0" ? OSaveData::kAutosaveSlot : kind == "1" ? OSaveData::kQuickSaveSlot : -1;
}

// The name a save of `slot` takes when moved aside, before any " (2)":
// which game, where it was saved and which kind of save.
str AsideBase(const TXmlNode* save, int slot) {
  const int game = save ? OSaveData::GameIdOf(save) : 0;
  // A save of an older build carries no game number.
  const str who = game > 0 ? Words("save_game_number", "Game %s", str::format("%d", game))
                           : Words("save_earlier_game", "Old game");
  const str place = PlaceName(save ? OGame::SavedSceneId(save) : str());
  return slot == OSaveData::kQuickSaveSlot ? Words("save_aside_quicksave", "%s, %s (quick)", who, place)
                                           : Words("save_aside_autosave", "%s, %s (auto)", who, place);
}

// Whether `save` is what a move aside made of a game's autosave or quick
// save: in a save-window slot, marked with the slot it came from, named as
// the move named it, the only one of its game and kind, of a game that does
// not hold that slot. A marker anywhere else (a damaged document: play
// writes none) is not trusted: that save is a row of its own, never
// deleted or renamed by a move.
bool IsKeptAside(const TXmlNode* doc, const TXmlNode* save) {
  const int kind = AsideKind(save);
  const int game = OSaveData::GameIdOf(save);
  if (SlotOf(save) < OSaveData::kFirstWindowSlot || kind < 0 || game <= 0) return false;
  const TXmlNode* held = Find(doc, kind);
  if (held && OSaveData::GameIdOf(held) == game) return false;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* other = doc->GetChildAt(i);
    if (other != save && SlotOf(other) >= OSaveData::kFirstWindowSlot && OSaveData::GameIdOf(other) == game &&
        AsideKind(other) == kind)
      return false;
  }
  const str base = AsideBase(save, kind);
  const str name = save->GetAttribute(kNameAttr);
  if (name == base) return true;
  // " (2)", " (3)" ... as AsideNameIn numbers a name already taken.
  if (name.size() <= base.size() + 3 || name.compare(0, base.size(), base) != 0) return false;
  const str number = name.substr(base.size() + 2, name.size() - base.size() - 3);
  const int n = number.to_int();
  return name.compare(base.size(), 2, " (") == 0 && name.back() == ')' && n >= 2 &&
         number == str::format("%d", n);
}

// The save-window save that `game` kept aside from `slot` (the autosave or
// the quick save), or null. Markers are trusted here: Rearrange has taken
// away those IsKeptAside cannot account for.
TXmlNode* FindAside(TXmlNode* doc, int game, int slot) {
  if (game <= 0) return nullptr;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    TXmlNode* save = doc->GetChildAt(i);
    if (SlotOf(save) >= OSaveData::kFirstWindowSlot && OSaveData::GameIdOf(save) == game &&
        AsideKind(save) == slot)
      return save;
  }
  return nullptr;
}

int FirstFreeWindowSlot(TXmlNode* doc) {
  std::vector<bool> taken(kMaxSlot + 1, false);
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const int slot = SlotOf(doc->GetChildAt(i));
    if (slot >= 0) taken[slot] = true;
  }
  for (int slot = OSaveData::kFirstWindowSlot; slot <= kMaxSlot; ++slot)
    if (!taken[slot]) return slot;
  return -1;
}

// The one name-taking rule of AsideName, on the document in hand.
str AsideNameIn(const TXmlNode* doc, const TXmlNode* save, int slot) {
  const str base = AsideBase(save, slot);
  // One game saved twice at one place, or a content tree whose words leave
  // the game or the place out, still gives rows the player can tell apart.
  auto taken = [&](const str& name) {
    for (size_t i = 0; i < doc->GetChildCount(); ++i) {
      const TXmlNode* other = doc->GetChildAt(i);
      if (other != save && SlotOf(other) >= 0 && other->GetAttribute(kNameAttr) == name) return true;
    }
    return false;
  };
  str name = base;
  for (int n = 2; taken(name); ++n) name = str::format("%s (%d)", base.c_str(), n);
  return name;
}

// TakeSlotsFor's moves, made on `doc`; how many saves found no row (then
// `doc` is half moved and must be thrown away). `plan` tells what moves.
// With `user` at -2 or above, what is not trusted is reported as that
// player's.
int Rearrange(TXmlNode* doc, int game, OSaveData::TakeOver* plan, int user = -2) {
  // Judged before anything moves: a move changes what the slots hold.
  std::vector<TXmlNode*> untrusted;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    TXmlNode* save = doc->GetChildAt(i);
    if (save->HasAttribute(kAsideAttr) && !IsKeptAside(doc, save)) untrusted.push_back(save);
  }
  for (TXmlNode* save : untrusted) {
    if (user >= -1)
      Report(
          "save data of player %d: the save \"%s\" in slot \"%s\" is marked as a game's own kept aside, "
          "which it cannot be; it stays a save of its own",
          user, save->GetAttribute(kNameAttr).c_str(), save->GetAttribute(kSlotAttr).c_str());
    save->RemoveAttribute(kAsideAttr);
  }
  const int kinds[] = {OSaveData::kAutosaveSlot, OSaveData::kQuickSaveSlot};
  TXmlNode* going[2] = {nullptr, nullptr};
  for (int k : kinds) {
    TXmlNode* held = Find(doc, k);
    if (held && !(game > 0 && OSaveData::GameIdOf(held) == game)) going[k] = held;
  }
  plan->autosave = going[OSaveData::kAutosaveSlot] != nullptr;
  plan->quick = going[OSaveData::kQuickSaveSlot] != nullptr;
  // Out of their slots first, so the saves coming back have them to go to.
  for (TXmlNode* save : going)
    if (save) save->SetAttribute(kSlotAttr, "");
  for (int k : kinds) {
    if (Find(doc, k)) continue;  // the game's own save stands there already
    if (TXmlNode* back = FindAside(doc, game, k)) {
      back->SetAttribute(kSlotAttr, str::format("%d", k));
      back->SetAttribute(kNameAttr, OSaveData::SlotName(k));
      back->RemoveAttribute(kAsideAttr);
    }
  }
  int missing = 0;
  for (int k : kinds) {
    TXmlNode* save = going[k];
    if (!save) continue;
    // No save of its game is kept aside as this kind: that one came back
    // when the game took the slots, and any other is untrusted above. So a
    // move deletes nothing.
    const int row = FirstFreeWindowSlot(doc);
    if (row < 0) {
      ++missing;
      continue;
    }
    save->SetAttribute(kSlotAttr, str::format("%d", row));
    save->SetAttribute(kAsideAttr, str::format("%d", k));
    save->SetAttribute(kNameAttr, AsideNameIn(doc, save, k));
  }
  return missing;
}
}  // namespace

OSaveData::TakeOver OSaveData::PlanTakeSlotsFor(int game, int pending, bool pendingAuto, bool pendingQuick) {
  TakeOver plan;
  std::unique_ptr<TXmlNode> doc = Parse(ReadPreference(), CurrentUser());
  if (!doc) doc.reset(new TXmlNode(kSaveRoot));
  // As CreateSave will write them: the slot replaced, the save at the end.
  for (int k : {kAutosaveSlot, kQuickSaveSlot}) {
    if (!(k == kAutosaveSlot ? pendingAuto : pendingQuick)) continue;
    if (TXmlNode* old = Find(doc.get(), k)) doc->RemoveChild(old);
    TXmlNode* save = doc->CreateChild(kSaveName);
    save->SetAttribute(kSlotAttr, str::format("%d", k));
    if (pending > 0) save->SetAttribute(kGameAttr, str::format("%d", pending));
  }
  plan.rowsMissing = Rearrange(doc.get(), game, &plan);
  return plan;
}

bool OSaveData::TakeSlotsFor(int game) {
  Reload();
  TakeOver plan;
  const str before = mDocument->AsString();
  const int missing = Rearrange(mDocument.get(), game, &plan, mUserIndex);
  if (missing > 0) {
    Report("save data of player %d: no free save slot to keep %d save(s) of another game in; nothing moved",
           mUserIndex, missing);
    Reload();
    return false;
  }
  if (mDocument->AsString() == before) return true;
  return Store();
}

str OSaveData::AsideName(int slot) {
  const TXmlNode* save = FindSave(slot);
  return AsideNameIn(mDocument.get(), save, slot);
}

std::vector<bool> OSaveData::GetAsideSlots() {
  std::vector<bool> aside;
  std::unique_ptr<TXmlNode> doc = Parse(ReadPreference(), CurrentUser());
  for (size_t i = 0; doc && i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    const int slot = SlotOf(save);
    if (!IsKeptAside(doc.get(), save)) continue;
    if (aside.size() <= size_t(slot)) aside.resize(slot + 1, false);
    aside[slot] = true;
  }
  return aside;
}

int OSaveData::ContinueSlot() {
  std::unique_ptr<TXmlNode> doc = Parse(ReadPreference(), CurrentUser());
  if (!doc) return -1;
  // The document keeps saves in the order they were last written, and
  // moving a save aside or back keeps its place. The last game is the one
  // the autosave and quick-save slots hold; a game that made neither
  // (autosaves off, no 't') is the one whose save was written last.
  int last = -1, game = 0;
  bool inSlots = false;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    const int slot = SlotOf(save);
    const bool own = slot == kAutosaveSlot || slot == kQuickSaveSlot;
    if (slot < 0 || (inSlots && !own)) continue;
    inSlots = inSlots || own;
    last = slot;
    game = GameIdOf(save);
  }
  if (last < 0 || game <= 0) return last;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    const int slot = SlotOf(save);
    // A game that holds the slots has no save of its own kept aside.
    if (slot < 0 || GameIdOf(save) != game || (inSlots && save->HasAttribute(kAsideAttr))) continue;
    last = slot;
  }
  return last;
}

int OSaveData::GetGameId(int slot) {
  TXmlNode* save = FindSave(slot);
  return save ? GameIdOf(save) : 0;
}

int OSaveData::GameIdOf(const TXmlNode* save) {
  // By the rule slots are read by: a positive number written as the game
  // writes it, else no game known.
  const str text = save->GetAttribute(kGameAttr);
  const int game = text.to_int();
  return game > 0 && text == str::format("%d", game) ? game : 0;
}

int OSaveData::NewGameId() {
  Reload();
  int last = 0;
  for (size_t i = 0; i < mDocument->GetChildCount(); ++i)
    last = std::max(last, GameIdOf(mDocument->GetChildAt(i)));
  // A document full of the largest number (damaged, or edited) starts over
  // rather than wrapping below zero.
  return last < std::numeric_limits<int>::max() ? last + 1 : 1;
}

std::vector<str> OSaveData::GetSaveNames() const {
  std::vector<str> names;
  std::unique_ptr<TXmlNode> doc = Parse(ReadPreference(), CurrentUser());
  if (!doc) return names;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    TXmlNode* save = doc->GetChildAt(i);
    if (save->GetName() != kSaveName) continue;
    const int slot = SlotOf(save);
    if (slot < 0) {
      Report("save data: a save with slot \"%s\" is skipped", save->GetAttribute(kSlotAttr).c_str());
      continue;
    }
    if (names.size() <= size_t(slot)) names.resize(slot + 1);
    names[slot] = save->GetAttribute(kNameAttr);
  }
  return names;
}

bool OSaveData::HasSave(int slot) {
  std::unique_ptr<TXmlNode> doc = Parse(ReadPreference(), CurrentUser());
  return Find(doc.get(), slot) != nullptr;
}
