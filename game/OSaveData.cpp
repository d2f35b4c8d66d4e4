#include "OSaveData.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <unordered_set>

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
// On the root: the game started or loaded last, the one Continue and 'x'
// take up. Older builds never read it.
const char* const kLastGameAttr = "last_game";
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
// `spans`, when given, says where each save stands in `text`.
std::unique_ptr<TXmlNode> Parse(const str& text, int user, std::vector<TXmlNode::Span>* spans = nullptr) {
  std::unique_ptr<TXmlNode> doc(new TXmlNode());
  str what = str::format("save data of player %d", user);
  if (!doc->ParseString(text, what, spans)) return nullptr;
  if (doc->GetName() != kSaveRoot) {
    Report("%s: the root is \"%s\", not \"%s\"", what.c_str(), doc->GetName().c_str(), kSaveRoot);
    return nullptr;
  }
  return doc;
}

// `text` read as a number the game writes ("%d", not below 0): "", "x",
// "1x", "01", "+1" and numbers beyond an int are none, -1.
int WrittenNumber(const str& text) {
  if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1)) return -1;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= std::numeric_limits<int>::max() ? int(value) : -1;
}

// The slot a "save" element stands for: its "ind" written exactly as the
// game writes a slot number, within the believable slots; -1 otherwise. The
// one rule for finding, replacing and listing saves, so a save never deletes
// a record that a load would refuse ("", "x", "1x", "01" are no slot).
int SlotOf(const TXmlNode* save) {
  if (save->GetName() != kSaveName) return -1;
  const int slot = WrittenNumber(save->GetAttribute(kSlotAttr));
  return slot <= kMaxSlot ? slot : -1;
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
        if (!sInstance) return;
        sInstance->DropClaimsOfPlayersGone();
        if (sInstance->mDocument) sInstance->ParseFor(CurrentUser());
      });
    sInstance->HookWrites();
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
  OUsersManager* users = OUsersManager::GetInstance();
  if (mListenerId && users) users->RemoveUserChangedListener(mListenerId);
  if (users && users->GetPrefs() == mHookedPrefs && mHookedPrefs)
    mHookedPrefs->SetWriteHooks(nullptr, nullptr);
}

void OSaveData::HookWrites() {
  // Every write of the preferences, whatever makes it, may carry a claim's
  // moves, and tells a batch whether it was refused.
  TPrefs* prefs = Prefs();
  if (!prefs || prefs == mHookedPrefs) return;
  mHookedPrefs = prefs;
  prefs->SetWriteHooks(
      [] {
        if (sInstance) sInstance->BeforeWrite();
      },
      [](bool written) {
        if (sInstance) sInstance->AfterWrite(written);
      });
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
  if (!IsStored()) ParseFor(CurrentUser());
}

bool OSaveData::IsStored() const {
  TPrefs* prefs = Prefs();
  return mDocument && mStamp != 0 && prefs && prefs == mStampedPrefs && mUserIndex == CurrentUser() &&
         prefs->GetStamp(kPrefKey, mUserIndex) == mStamp;
}

void OSaveData::MarkStored() {
  mStampedPrefs = Prefs();
  mStamp = mStampedPrefs ? mStampedPrefs->GetStamp(kPrefKey, mUserIndex) : 0;
}

void OSaveData::MarkChanged(const TXmlNode* save) {
  mStamp = 0;
  if (save) mWritten.erase(save);
}

void OSaveData::ParseFor(int user) {
  mUserIndex = user;
  mNewSave = nullptr;
  mWritten.clear();
  mStamp = 0;
  const str text = ReadPreference();
  std::vector<TXmlNode::Span> spans;
  mDocument = Parse(text, user, &spans);
  if (mDocument) {
    // The text a save was just read from reads back as the save now held,
    // so the first store writes it as it stands and reads back only the
    // saves changed since, as every later store does.
    mWritten.reserve(spans.size());
    for (size_t i = 0; i < spans.size(); ++i)
      if (spans[i].length > 0)
        mWritten.emplace(mDocument->GetChildAt(i), text.substr(spans[i].from, spans[i].length));
    MarkStored();
    return;
  }
  size_t cut = 0;
  mDocument = ParseWholeSlots(text, &cut);
  if (mDocument) {
    if (KeepAside(text.substr(cut), *mDocument, user)) MarkStored();
    return;
  }
  mDocument.reset(new TXmlNode(kSaveRoot));
  if (KeepAside(text, *mDocument, user)) MarkStored();
}

bool OSaveData::KeepAside(const str& damaged, const TXmlNode& kept, int user) {
  TPrefs* prefs = Prefs();
  // -1 is a game played with no player made: its saves are global values.
  if (!prefs || user < -1 || user >= prefs->GetNumUsers()) {
    Report("the saved games of player %d cannot be read; they read as empty", user);
    return false;
  }
  // Moved aside now, not at the next save: the player is told where the
  // copy is, and a later damage must find this one kept.
  const str key = FreeDamagedKey(prefs, user);
  prefs->SetStr(key, damaged, user, false);
  if (kept.GetChildCount() > 0) {
    const bool stored = prefs->SetStr(kPrefKey, kept.AsString(), user, true);
    Report(
        "the saved games of player %d were cut short; the %zu slot(s) before the cut are kept, the rest is "
        "kept as \"%s\" in %s",
        user, kept.GetChildCount(), key.c_str(), prefs->GetPath().c_str());
    ONotices::Push("notice_save_cut",
                   "A saved game was cut short and could not be read. What was cut off was kept in %s under "
                   "\"%s\"; the saved games before it are kept.",
                   prefs->GetPath(), key);
    return stored;
  }
  const bool stored = prefs->SetStr(kPrefKey, kEmptyDocument, user, true);
  Report(
      "the saved games of player %d cannot be read; kept as \"%s\" in %s, and the list of saves starts "
      "empty",
      user, key.c_str(), prefs->GetPath().c_str());
  ONotices::Push(
      "notice_save_damaged",
      "The saved games could not be read. They were kept in %s under \"%s\", and the list of saved "
      "games starts empty.",
      prefs->GetPath(), key);
  return stored;
}

const TXmlNode* OSaveData::Stored() {
  if (sInstance && sInstance->IsStored()) return sInstance->mDocument.get();
  // Read as it stands, never mended here: the game's own document takes
  // the damage in hand when it next loads.
  static std::unique_ptr<TXmlNode> sRead;
  static TPrefs* sReadPrefs = nullptr;
  static int sReadUser = -2;
  static uint64_t sReadStamp = 0;
  TPrefs* prefs = Prefs();
  const int user = CurrentUser();
  const uint64_t stamp = prefs ? prefs->GetStamp(kPrefKey, user) : 0;
  if (!prefs || prefs != sReadPrefs || user != sReadUser || stamp != sReadStamp) {
    sRead = Parse(ReadPreference(), user);
    sReadPrefs = prefs;
    sReadUser = user;
    sReadStamp = stamp;
  }
  return sRead.get();
}

bool OSaveData::Store() {
  TPrefs* prefs = Prefs();
  if (!mDocument || !prefs) return false;
  HookWrites();
  if (!Stage()) return false;
  if (mBatches > 0) {
    mBatchStored = true;
    return true;
  }
  // A write refused leaves the preference as the file holds it (and the
  // document read again), so what the player was told is not saved is
  // neither listed nor written later.
  if (!prefs->Flush()) {
    Report("save data of player %d: %s could not be written; the game is not saved", mUserIndex,
           prefs->GetPath().c_str());
    Reload();
    return false;
  }
  return true;
}

bool OSaveData::Stage() {
  TPrefs* prefs = Prefs();
  // Only the saves changed since they were last written are written and
  // read back again, each on its own, so the message can say which one;
  // whatever fails, what is stored stays as it was, and so does the
  // document in memory.
  for (size_t i = 0; i < mDocument->GetChildCount(); ++i) {
    TXmlNode* save = mDocument->GetChildAt(i);
    if (mWritten.count(save)) continue;
    str text = mDocument->ChildString(save);
    TXmlNode back;
    if (back.ParseString(text, "written " + save->GetName()) && back.SameTreeAs(*save)) {
      mWritten[save] = std::move(text);
      continue;
    }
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
    mStamp = 0;
    Reload();
    return false;
  }
  mNewSave = nullptr;
  size_t length = 64;
  for (const auto& written : mWritten) length += written.second.size() + 1;
  str text = mDocument->AsStringFrom(
      [this](const TXmlNode* save) -> const str* {
        auto it = mWritten.find(save);
        return it == mWritten.end() ? nullptr : &it->second;
      },
      length);
  // Set "if written": a write refused, this one or any before the next
  // that lands, puts back what the file holds.
  if (!prefs->SetStrIfWritten(kPrefKey, std::move(text), mUserIndex, false)) {
    Report("save data of player %d: the saves could not be set; the game is not saved", mUserIndex);
    mStamp = 0;
    Reload();
    return false;
  }
  MarkStored();
  return true;
}

uint64_t OSaveData::GetVersion() const {
  TPrefs* prefs = Prefs();
  return prefs ? prefs->GetStamp(kPrefKey, CurrentUser()) : 0;
}

namespace {
// The key of a claim: that of a player by name, or of no player (the saves
// kept as global values).
const char* const kNoPlayerKey = "none";
str PlayerKey(const str& name) {
  return "player:" + name;
}
}  // namespace

str OSaveData::ClaimKey() {
  // The player playing now, whether or not their saves were read yet.
  const int user = CurrentUser();
  OUsersManager* users = OUsersManager::GetInstance();
  if (user < 0 || !users) return kNoPlayerKey;
  const str name = users->GetUserName(user);
  for (int other = 0; other < users->GetNumUsers(); ++other)
    if (other != user && users->GetUserName(other) == name) return str();
  return PlayerKey(name);
}

const OSaveData::Claimed* OSaveData::CurrentClaim() const {
  const str key = ClaimKey();
  if (key.empty()) return nullptr;
  auto it = mClaims.find(key);
  return it == mClaims.end() ? nullptr : &it->second;
}

void OSaveData::DropClaimsOfPlayersGone() {
  OUsersManager* users = OUsersManager::GetInstance();
  std::unordered_map<str, int> players;
  for (int user = 0; users && user < users->GetNumUsers(); ++user)
    ++players[PlayerKey(users->GetUserName(user))];
  // A player deleted and one of the same name made later is someone else.
  for (auto it = mClaims.begin(); it != mClaims.end();) {
    auto found = players.find(it->first);
    const bool gone = it->first != kNoPlayerKey && (found == players.end() || found->second != 1);
    it = gone ? mClaims.erase(it) : std::next(it);
  }
}

void OSaveData::Claim(const Owner& owner) {
  HookWrites();
  const str key = ClaimKey();
  if (key.empty()) return;
  Claimed& claim = mClaims[key];
  claim.game = owner;
  claim.owed = owner.game > 0;
  // The number owed stays owed through the next game's start or load:
  // only a write that lands with it pays it.
  if (owner.unnumbered && owner.game > 0) claim.numberOwed = owner.game;
}

OSaveData::Batch::Batch() {
  OSaveData* data = GetInstance();
  data->HookWrites();
  if (data->mBatches++ == 0) data->mBatchRefused = false;
}

OSaveData::Batch::~Batch() {
  if (!mEnded && !End()) ONotices::Push("hint_game_not_saved", "The game could not be saved");
}

bool OSaveData::Batch::End() {
  if (mEnded) return true;
  mEnded = true;
  OSaveData* data = GetInstance();
  if (--data->mBatches > 0) return !data->mBatchRefused;
  const bool refused = data->mBatchRefused;
  data->mBatchRefused = false;
  if (!data->mBatchStored) return !refused;
  data->mBatchStored = false;
  TPrefs* prefs = Prefs();
  if (prefs && !prefs->Flush()) {
    Report("save data of player %d: %s could not be written; the game is not saved", data->mUserIndex,
           prefs->GetPath().c_str());
    // The preference is the file's again: so is the document.
    data->Reload();
    return false;
  }
  // A write refused while the batch lived took back what it had stored
  // by then: the document is read again as the disk holds it.
  if (refused) {
    Report(
        "save data of player %d: a write was refused while the game was being saved; the game is not saved",
        data->mUserIndex);
    data->Reload();
  }
  return !refused;
}

TXmlNode* OSaveData::CreateSave(int slot, const str& name, int game) {
  Reload();
  for (size_t i = mDocument->GetChildCount(); i-- > 0;) {
    TXmlNode* save = mDocument->GetChildAt(i);
    if (SlotOf(save) != slot) continue;
    // Forgotten before it goes: a save made later may take its address.
    MarkChanged(save);
    mDocument->RemoveChild(save);
  }
  MarkChanged(nullptr);
  mNewSave = mDocument->CreateChild(kSaveName);
  mNewSave->SetAttribute(kNameAttr, name);
  mNewSave->SetAttribute(kSlotAttr, str::format("%d", slot));
  if (game > 0) mNewSave->SetAttribute(kGameAttr, str::format("%d", game));
  return mNewSave;
}

const TXmlNode* OSaveData::FindSave(int slot) {
  Reload();
  return Find(mDocument.get(), slot);
}

str OSaveData::SlotName(int slot) {
  return slot == kQuickSaveSlot ? TPlatform::GetInstance()->GetStringTable()->GetString("quicksave")
                                : str("Autosave");
}

namespace {
// How a character of a name counts when the name is held against the
// game's own: a space of any script, a character that shows nothing (a
// zero-width space, a joiner, a direction mark, a variation selector), or
// as it is. Typed between the words of "Quick save", either kind leaves a
// name that reads as the game's own.
enum class Counts { kSpace, kNothing, kAsIs };

// The character of the UTF-8 text at `at`, and its length in bytes. A byte
// that starts no well-formed character (cut short, overlong, a surrogate,
// beyond U+10FFFF) is one of its own, counted as it is.
Counts CharAt(const str& text, size_t at, size_t* length) {
  *length = 1;
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const size_t size = lead >= 0xF0 && lead <= 0xF4   ? 4
                      : lead >= 0xE0 && lead <= 0xEF ? 3
                      : lead >= 0xC2 && lead <= 0xDF ? 2
                                                     : 1;
  // A lone byte above 127 is not read as Latin-1: a stray 0xA0 is a byte,
  // not a no-break space.
  if (size == 1 && lead >= 0x80) return Counts::kAsIs;
  char32_t c = lead;
  if (size > 1) {
    if (at + size > text.size()) return Counts::kAsIs;
    c = lead & (0x7F >> size);
    for (size_t i = 1; i < size; ++i) {
      const unsigned char next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return Counts::kAsIs;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[size] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return Counts::kAsIs;
    *length = size;
  }
  // Unicode's White_Space characters; its Default_Ignorable_Code_Points and
  // the blank braille cell, which shows nothing as they do.
  static const char32_t kSpaces[][2] = {
      {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
      {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};
  static const char32_t kInvisible[][2] = {
      {0xAD, 0xAD},       {0x34F, 0x34F},     {0x61C, 0x61C},    {0x115F, 0x1160}, {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},  {0x2060, 0x206F}, {0x2800, 0x2800},
      {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},  {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8},
      {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
  for (const auto& range : kSpaces)
    if (c >= range[0] && c <= range[1]) return Counts::kSpace;
  for (const auto& range : kInvisible)
    if (c >= range[0] && c <= range[1]) return Counts::kNothing;
  return Counts::kAsIs;
}

// A name as it reads: lower case, what shows nothing dropped, spaces at
// either end dropped and each run of spaces inside one.
str AsRead(const str& name) {
  str out;
  bool space = false;
  size_t length = 1;
  for (size_t at = 0; at < name.size(); at += length) {
    const Counts counts = CharAt(name, at, &length);
    if (counts == Counts::kNothing) continue;
    if (counts == Counts::kSpace) {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    if (length > 1)
      out.append(name, at, length);
    else
      out += char(std::tolower(static_cast<unsigned char>(name[at])));
  }
  return out;
}

// Only a name's letters and digits, in lower case: "Auto-save" and
// "QUICK SAVE" read as "autosave" and "quicksave". Characters of other
// scripts, and bytes that are none, are letters too and stay as they are;
// spaces and what shows nothing are not.
str Letters(const str& name) {
  str out;
  for (char c : AsRead(name)) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u)) out += c;
  }
  return out;
}

// `name` without the number a taken name is given after it (" (2)",
// " (3)" ..., see NumberedName), or as it is.
str WithoutNumber(const str& name) {
  const size_t open = name.rfind(" (");
  if (open == str::npos || name.back() != ')') return name;
  return WrittenNumber(name.substr(open + 2, name.size() - open - 3)) >= 2 ? str(name.substr(0, open)) : name;
}
}  // namespace

bool OSaveData::IsBlankName(const str& name) {
  return AsRead(name).empty();
}

int OSaveData::SlotNamed(const str& name) {
  const str read = Letters(name);
  for (int slot : {int(kAutosaveSlot), int(kQuickSaveSlot)}) {
    const str own = Letters(SlotName(slot));
    if (!own.empty() && read == own) return slot;
  }
  return -1;
}

str OSaveData::AsideMarkOf(const str& name) {
  const str read = WithoutNumber(AsRead(name));
  for (int slot : {int(kAutosaveSlot), int(kQuickSaveSlot)}) {
    // The kind's words as a move writes them, told from the game and the
    // place put in: the text after the last of those, else before the
    // first (a content tree may put the kind first), else the whole text.
    // Words with no letter or digit ("." at the end) mark nothing.
    const char kPut = '\x01';
    const str words = slot == kQuickSaveSlot
                          ? Words("save_aside_quicksave", "%s, %s (quick)", str(1, kPut), str(1, kPut))
                          : Words("save_aside_autosave", "%s, %s (auto)", str(1, kPut), str(1, kPut));
    const size_t first = words.find(kPut), last = words.rfind(kPut);
    str mark = last == str::npos ? words : str(words.substr(last + 1));
    bool atEnd = true;
    if (Letters(mark).empty() && last != str::npos) {
      mark = words.substr(0, first);
      atEnd = false;
    }
    const str marked = AsRead(mark);
    if (Letters(marked).empty()) continue;
    if (last == str::npos ? read == marked : atEnd ? read.ends_with(marked) : read.starts_with(marked)) {
      // Said as the string table writes it.
      const size_t from = mark.find_first_not_of(" \t"), to = mark.find_last_not_of(" \t");
      return mark.substr(from, to - from + 1);
    }
  }
  return str();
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

// The last game a document names on its root; 0 for none.
int LastGameOf(const TXmlNode* doc) {
  return std::max(WrittenNumber(doc->GetAttribute(kLastGameAttr)), 0);
}

// What the moves of TakeSlotsFor judge a document by, read in one pass, so
// that a document of many saves costs no more than reading it once.
struct Layout {
  explicit Layout(const TXmlNode* doc) : taken(kMaxSlot + 1, 0) {
    for (size_t i = 0; i < doc->GetChildCount(); ++i) {
      const TXmlNode* save = doc->GetChildAt(i);
      const int slot = SlotOf(save);
      if (slot < 0) continue;
      ++taken[slot];
      if (slot < OSaveData::kFirstWindowSlot && !held[slot]) {
        held[slot] = save;
        heldGame[slot] = OSaveData::GameIdOf(save);
      }
      const int kind = AsideKind(save);
      if (slot >= OSaveData::kFirstWindowSlot && kind >= 0)
        ++marked[std::make_pair(OSaveData::GameIdOf(save), kind)];
    }
  }
  // A save of `game` (0: of no game known) standing in `slot` in place of
  // every save there, as CreateSave will write it.
  void Pending(int slot, int game) {
    taken[slot] = 1;
    held[slot] = nullptr;
    pending[slot] = true;
    heldGame[slot] = game;
  }
  bool Holds(int slot) const { return held[slot] || pending[slot]; }

  // Whether `save` is what a move aside made of a game's autosave or quick
  // save: in a save-window slot, marked with the slot it came from, named
  // as the move named it, the only one of its game and kind, of a game that
  // does not hold that slot. A marker anywhere else (a damaged document:
  // play writes none) is not trusted: that save is a row of its own, never
  // deleted or renamed by a move.
  bool IsKeptAside(const TXmlNode* save) const {
    const int kind = AsideKind(save);
    const int game = OSaveData::GameIdOf(save);
    if (SlotOf(save) < OSaveData::kFirstWindowSlot || kind < 0 || game <= 0) return false;
    if (Holds(kind) && heldGame[kind] == game) return false;
    auto count = marked.find(std::make_pair(game, kind));
    if (count == marked.end() || count->second != 1) return false;
    const str base = AsideBase(save, kind);
    const str name = save->GetAttribute(kNameAttr);
    return name == base || WithoutNumber(name) == base;
  }

  std::vector<int> taken;  // by slot: how many saves stand there
  const TXmlNode* held[2] = {nullptr, nullptr};
  bool pending[2] = {false, false};
  int heldGame[2] = {0, 0};
  std::map<std::pair<int, int>, int> marked;  // by game and kind: saves so marked in save-window slots
};

// What TakeSlotsFor(game) does to a document, judged before anything moves
// (a move changes what the slots hold).
struct Moves {
  std::vector<TXmlNode*> untrusted;        // markers no move can have made
  bool going[2] = {false, false};          // the save in the slot is another game's
  int rows[2] = {-1, -1};                  // where it goes
  TXmlNode* back[2] = {nullptr, nullptr};  // the game's own kept aside, coming back
  // Saves of no game known (an older build's) that take a number: the
  // game's own, staying, or those of the game whose number they owe,
  // moving aside as its own kept aside; and the number each takes.
  TXmlNode* numbered[2] = {nullptr, nullptr};
  int number[2] = {0, 0};
  int rowsMissing = 0;
};

// With `untrusted`, the markers no move can have made are gathered too;
// where they are is not needed to tell what moves. `numberOwed`: the game
// whose number the two slots' saves of no game known owe
// (OSaveData::NumberOwed), 0 for none.
Moves PlanMoves(const TXmlNode* doc, const Layout& layout, const OSaveData::Owner& owner, bool untrusted,
                int numberOwed = 0) {
  const int game = owner.game;
  // The game they owe their number is theirs, however it was taken up
  // again.
  OSaveData::Owner mine = owner;
  if (numberOwed > 0 && numberOwed == game) mine.unnumbered = true;
  Moves moves;
  for (size_t i = 0; untrusted && i < doc->GetChildCount(); ++i) {
    TXmlNode* save = doc->GetChildAt(i);
    if (save->HasAttribute(kAsideAttr) && !layout.IsKeptAside(save)) moves.untrusted.push_back(save);
  }
  std::vector<int> taken = layout.taken;
  const int kinds[] = {OSaveData::kAutosaveSlot, OSaveData::kQuickSaveSlot};
  for (int k : kinds) {
    moves.going[k] = layout.Holds(k) && !mine.Owns(layout.heldGame[k], k);
    const int number = moves.going[k] ? numberOwed : game;
    if (layout.held[k] && layout.heldGame[k] <= 0 && number > 0) {
      moves.numbered[k] = const_cast<TXmlNode*>(layout.held[k]);
      moves.number[k] = number;
    }
  }
  // Out of their slots first, so the saves coming back have them to go to.
  for (int k : kinds) {
    if (moves.going[k]) --taken[k];
    if (taken[k] > 0 || game <= 0) continue;  // the game's own save stands there already
    for (size_t i = 0; i < doc->GetChildCount() && !moves.back[k]; ++i) {
      TXmlNode* save = doc->GetChildAt(i);
      if (OSaveData::GameIdOf(save) == game && AsideKind(save) == k && layout.IsKeptAside(save)) {
        moves.back[k] = save;
        --taken[SlotOf(save)];
        ++taken[k];
      }
    }
  }
  // No save of its game is kept aside as this kind: that one came back
  // when the game took the slots, and any other is untrusted. So a move
  // deletes nothing.
  int row = OSaveData::kFirstWindowSlot;
  for (int k : kinds) {
    if (!moves.going[k]) continue;
    while (row <= kMaxSlot && taken[row] > 0) ++row;
    if (row > kMaxSlot) {
      ++moves.rowsMissing;
      continue;
    }
    moves.rows[k] = row;
    ++taken[row];
  }
  return moves;
}

// The one name-taking rule of AsideName: `base` numbered on while `taken`
// holds it. One game saved twice at one place, or a content tree whose
// words leave the game or the place out, still gives rows the player can
// tell apart.
str NumberedName(const str& base, const std::unordered_set<str>& taken) {
  str name = base;
  for (int n = 2; taken.count(name); ++n) name = str::format("%s (%d)", base.c_str(), n);
  return name;
}

// The names of the saves in slots, but those of `moving` (saves about to
// take a name of their own).
std::unordered_set<str> TakenNames(const TXmlNode* doc, const TXmlNode* moving,
                                   const TXmlNode* movingToo = nullptr) {
  std::unordered_set<str> names;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* other = doc->GetChildAt(i);
    if (other != moving && other != movingToo && SlotOf(other) >= 0)
      names.insert(other->GetAttribute(kNameAttr));
  }
  return names;
}

// Makes on `doc` the moves planned on it (`layout`, `moves`) for `owner`,
// but for the untrusted markers; `touched` hears each save changed, and
// null for the root. Where `follow`'s save goes. Whether anything changed.
bool ApplyMoves(TXmlNode* doc, const Layout& layout, const Moves& moves, const OSaveData::Owner& owner,
                int* follow, const std::function<void(const TXmlNode*)>& touched) {
  bool changed = false;
  int followed = follow ? *follow : -1;
  TXmlNode* going[2] = {nullptr, nullptr};
  for (int k : {int(OSaveData::kAutosaveSlot), int(OSaveData::kQuickSaveSlot)})
    if (moves.going[k]) going[k] = const_cast<TXmlNode*>(layout.held[k]);
  for (int k : {int(OSaveData::kAutosaveSlot), int(OSaveData::kQuickSaveSlot)}) {
    if (TXmlNode* back = moves.back[k]) {
      if (follow && *follow == SlotOf(back)) followed = k;
      touched(back);
      back->SetAttribute(kSlotAttr, str::format("%d", k));
      back->SetAttribute(kNameAttr, OSaveData::SlotName(k));
      back->RemoveAttribute(kAsideAttr);
      changed = true;
    }
    // Known by its number alone from now on: the mark in memory that made
    // it the game's own lasts no longer than the game's window. Numbered
    // before it moves aside, it is named and marked as that game's.
    if (TXmlNode* save = moves.numbered[k]) {
      touched(save);
      save->SetAttribute(kGameAttr, str::format("%d", moves.number[k]));
      changed = true;
    }
  }
  std::unordered_set<str> names = TakenNames(doc, going[0], going[1]);
  for (int k : {int(OSaveData::kAutosaveSlot), int(OSaveData::kQuickSaveSlot)}) {
    TXmlNode* save = going[k];
    if (!save) continue;
    if (follow && *follow == k) followed = moves.rows[k];
    touched(save);
    save->SetAttribute(kSlotAttr, str::format("%d", moves.rows[k]));
    // A save of no game known that owes no number could never come back
    // with its game: it waits as a row, by the name that says whose it was.
    if (OSaveData::GameIdOf(save) > 0) save->SetAttribute(kAsideAttr, str::format("%d", k));
    const str name = NumberedName(AsideBase(save, k), names);
    save->SetAttribute(kNameAttr, name);
    names.insert(name);
    changed = true;
  }
  if (owner.game > 0 && LastGameOf(doc) != owner.game) {
    touched(nullptr);
    doc->SetAttribute(kLastGameAttr, str::format("%d", owner.game));
    changed = true;
  }
  if (follow) *follow = followed;
  return changed;
}
}  // namespace

bool OSaveData::Owner::Owns(int holder, int slot) const {
  if (holder > 0) return holder == game;
  return unnumbered && slot >= 0 && slot < kFirstWindowSlot;
}

bool OSaveData::HoldsAnotherGamesSave(int slot, const Owner& owner) {
  const TXmlNode* save = Find(Stored(), slot);
  if (!save) return false;
  if (owner.game <= 0) return slot >= kFirstWindowSlot;
  return !owner.Owns(GameIdOf(save), slot);
}

OSaveData::Owner OSaveData::OwedGame() const {
  const Claimed* claim = CurrentClaim();
  return claim && claim->owed ? claim->game : Owner();
}

OSaveData::Owner OSaveData::NumberOwed() const {
  const Claimed* claim = CurrentClaim();
  return claim && claim->numberOwed > 0 ? Owner{claim->numberOwed, true} : Owner();
}

OSaveData::Owner OSaveData::TakenUpOwner(int slot) {
  const TXmlNode* doc = Stored();
  const TXmlNode* save = Find(doc, slot);
  const int game = save ? GameIdOf(save) : 0;
  if (!save || slot >= kFirstWindowSlot) return {game, false};
  const Owner owed = OwedGame();
  if (owed.game > 0 && owed.Owns(game, slot)) return owed;
  const Owner numbered = NumberOwed();
  if (game <= 0 && numbered.game > 0) return numbered;
  // Only a game taken up from an older build's saves leaves one of them
  // beside a numbered save in the two slots: the build before this one
  // numbered only what it wrote.
  const TXmlNode* other = Find(doc, slot == kAutosaveSlot ? kQuickSaveSlot : kAutosaveSlot);
  const int otherGame = other ? GameIdOf(other) : -1;
  Owner owner;
  owner.game = game > 0 ? game : std::max(otherGame, 0);
  owner.unnumbered = game <= 0 || otherGame == 0;
  return owner;
}

int OSaveData::QuickSaveSlotOf(const Owner& owner) {
  if (HasSave(kQuickSaveSlot) && !HoldsAnotherGamesSave(kQuickSaveSlot, owner)) return kQuickSaveSlot;
  // Kept aside when another game took the slots, and not brought back:
  // the disk refused the move.
  return KeptAsideSlot(owner.game, kQuickSaveSlot);
}

int OSaveData::KeptAsideSlot(int game, int kind) {
  const TXmlNode* doc = Stored();
  if (!doc || game <= 0) return -1;
  const Layout layout(doc);
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    if (GameIdOf(save) == game && AsideKind(save) == kind && layout.IsKeptAside(save)) return SlotOf(save);
  }
  return -1;
}

OSaveData::TakeOver OSaveData::PlanTakeSlotsFor(int slot, const Owner& leaving, bool pendingAuto,
                                                bool pendingQuick) {
  TakeOver plan;
  const TXmlNode* stored = Stored();
  const TXmlNode empty(kSaveRoot);
  const TXmlNode* doc = stored ? stored : &empty;
  // The game left takes the slots before it writes into them, as its
  // saves do (SaveGame): planned on a copy, as it would leave it.
  std::unique_ptr<TXmlNode> taken;
  const int numberOwed = NumberOwed().game;
  if (leaving.game > 0 && (pendingAuto || pendingQuick)) {
    const Layout layout(doc);
    const Moves moves = PlanMoves(doc, layout, leaving, false, numberOwed);
    if (moves.rowsMissing > 0 || moves.going[kAutosaveSlot] || moves.going[kQuickSaveSlot]) {
      if (moves.rowsMissing > 0) {
        plan.autosave = moves.going[kAutosaveSlot];
        plan.quick = moves.going[kQuickSaveSlot];
        plan.rowsMissing = moves.rowsMissing;
        return plan;
      }
      taken = doc->Clone();
      const Layout copied(taken.get());
      ApplyMoves(taken.get(), copied, PlanMoves(taken.get(), copied, leaving, false, numberOwed), leaving,
                 &slot, [](const TXmlNode*) {});
      doc = taken.get();
    }
  }
  // As LoadGame numbers it: a save of no game known is a game of its own,
  // whose number no save carries, or, in the two slots, the game whose
  // number it owes.
  const TXmlNode* chosen = slot >= 0 ? Find(doc, slot) : nullptr;
  Owner game;
  game.game = chosen ? GameIdOf(chosen) : 0;
  if (chosen && game.game <= 0 && slot < kFirstWindowSlot && numberOwed > 0) game = {numberOwed, true};
  Layout layout(doc);
  // As CreateSave will write them: the slot replaced by the game's save.
  if (pendingAuto) layout.Pending(kAutosaveSlot, std::max(leaving.game, 0));
  if (pendingQuick) layout.Pending(kQuickSaveSlot, std::max(leaving.game, 0));
  const Moves moves = PlanMoves(doc, layout, game, false, numberOwed);
  plan.autosave = moves.going[kAutosaveSlot];
  plan.quick = moves.going[kQuickSaveSlot];
  plan.rowsMissing = moves.rowsMissing;
  return plan;
}

bool OSaveData::TakeSlotsFor(const Owner& owner, int* follow) {
  Reload();
  Claim(owner);
  const Layout layout(mDocument.get());
  const Moves moves = PlanMoves(mDocument.get(), layout, owner, true, NumberOwed().game);
  if (moves.rowsMissing > 0) {
    Report("save data of player %d: no free save slot to keep %d save(s) of another game in; nothing moved",
           mUserIndex, moves.rowsMissing);
    return false;
  }
  bool changed = false;
  for (TXmlNode* save : moves.untrusted) {
    Report(
        "save data of player %d: the save \"%s\" in slot \"%s\" is marked as a game's own kept aside, "
        "which it cannot be; it stays a save of its own",
        mUserIndex, save->GetAttribute(kNameAttr).c_str(), save->GetAttribute(kSlotAttr).c_str());
    MarkChanged(save);
    save->RemoveAttribute(kAsideAttr);
    changed = true;
  }
  int followed = follow ? *follow : -1;
  if (ApplyMoves(mDocument.get(), layout, moves, owner, &followed,
                 [this](const TXmlNode* save) { MarkChanged(save); }))
    changed = true;
  if (changed && !Store()) return false;
  if (follow) *follow = followed;
  return true;
}

void OSaveData::BeforeWrite() {
  mClaimCarried = mClaimStaged = false;
  // Only the document as stored takes the claim's moves: one whose saves
  // are being written has its store to come, which writes again, and one
  // the preference no longer holds (another player's, a write refused)
  // must not be written over it. The current player's saves are in
  // memory, and only their claim.
  const Claimed* claim = CurrentClaim();
  if (!claim || !claim->owed || !IsStored()) return;
  const Owner owner = claim->game;
  const Layout layout(mDocument.get());
  const Moves moves = PlanMoves(mDocument.get(), layout, owner, false, claim->numberOwed);
  // With no room, nothing moves until there is: the saves refuse it in
  // a word.
  if (moves.rowsMissing > 0) return;
  if (ApplyMoves(mDocument.get(), layout, moves, owner, nullptr,
                 [this](const TXmlNode* save) { MarkChanged(save); })) {
    if (!Stage()) return;
    mClaimStaged = true;
  }
  mClaimCarried = true;
}

void OSaveData::AfterWrite(bool written) {
  if (!written && mBatches > 0) mBatchRefused = true;
  // The player is the one whose claim the write carried: a write changes
  // no player.
  if (written && mClaimCarried) {
    auto it = mClaims.find(ClaimKey());
    if (it != mClaims.end()) {
      it->second.owed = false;
      it->second.numberOwed = 0;
    }
  }
  // Refused, the preference went back to what the file holds: so does
  // the document the claim changed.
  if (!written && mClaimStaged) Reload();
  mClaimCarried = mClaimStaged = false;
}

str OSaveData::AsideName(int slot) {
  Reload();
  const TXmlNode* save = Find(mDocument.get(), slot);
  return NumberedName(AsideBase(save, slot), TakenNames(mDocument.get(), save));
}

std::vector<bool> OSaveData::GetAsideSlots() {
  std::vector<bool> aside;
  const TXmlNode* doc = Stored();
  if (!doc) return aside;
  const Layout layout(doc);
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    if (!layout.IsKeptAside(save)) continue;
    const int slot = SlotOf(save);
    if (aside.size() <= size_t(slot)) aside.resize(slot + 1, false);
    aside[slot] = true;
  }
  return aside;
}

int OSaveData::ContinueSlot() {
  const TXmlNode* doc = Stored();
  if (!doc) return -1;
  // The game left last, whose moves the disk refused, is the last game
  // until a write lands with them: its saves are wherever they stand now.
  Owner owner = sInstance ? sInstance->OwedGame() : Owner();
  int last = -1;
  bool inSlots = false;
  if (owner.game <= 0) {
    // The document keeps saves in the order they were last written, and
    // moving a save aside or back keeps its place. The last game is the
    // one the autosave and quick-save slots hold (the running game takes
    // them as it starts or is loaded), else the one the document says was
    // started or loaded last; a document of an older build says none, and
    // then it is the game whose save was written last.
    int game = 0;
    for (size_t i = 0; i < doc->GetChildCount(); ++i) {
      const TXmlNode* save = doc->GetChildAt(i);
      const int slot = SlotOf(save);
      if (slot != kAutosaveSlot && slot != kQuickSaveSlot) continue;
      inSlots = true;
      last = slot;
      game = GameIdOf(save);
    }
    if (!inSlots) game = LastGameOf(doc);
    if (!inSlots && game <= 0) {
      for (size_t i = 0; i < doc->GetChildCount(); ++i) {
        const TXmlNode* save = doc->GetChildAt(i);
        const int slot = SlotOf(save);
        if (slot < 0) continue;
        last = slot;
        game = GameIdOf(save);
      }
    }
    if (game <= 0) return last;
    owner.game = game;
  }
  // A game that holds the slots has no save of its own kept aside; a
  // marker no move can have made (one on the slots among them) is a save
  // of the game like any other.
  const Layout layout(doc);
  last = -1;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
    const int slot = SlotOf(save);
    if (slot < 0 || !owner.Owns(GameIdOf(save), slot) || (inSlots && layout.IsKeptAside(save))) continue;
    last = slot;
  }
  return last;
}

int OSaveData::GameIdOf(const TXmlNode* save) {
  // By the rule slots are read by: a positive number written as the game
  // writes it, else no game known.
  return std::max(WrittenNumber(save->GetAttribute(kGameAttr)), 0);
}

int OSaveData::NewGameId() {
  Reload();
  // A game started and never saved keeps its number too: Continue names it.
  // So do the game whose moves the disk refused and the game whose number
  // an older build's saves owe: neither is on the disk yet.
  std::vector<int> held{LastGameOf(mDocument.get()), OwedGame().game, NumberOwed().game};
  for (size_t i = 0; i < mDocument->GetChildCount(); ++i) held.push_back(GameIdOf(mDocument->GetChildAt(i)));
  const int last = *std::max_element(held.begin(), held.end());
  if (last < std::numeric_limits<int>::max()) return last + 1;
  // An int's largest (a damaged or edited document) leaves no count to go
  // on with: the least number none holds, or the new game would take an
  // earlier one's saves for its own. One is free below the largest, as a
  // document holds far fewer numbers.
  std::sort(held.begin(), held.end());
  int next = 1;
  for (int game : held)
    if (game == next)
      ++next;
    else if (game > next)
      break;
  return next;
}

std::vector<str> OSaveData::GetSaveNames() const {
  std::vector<str> names;
  const TXmlNode* doc = Stored();
  if (!doc) return names;
  for (size_t i = 0; i < doc->GetChildCount(); ++i) {
    const TXmlNode* save = doc->GetChildAt(i);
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
  return Find(Stored(), slot) != nullptr;
}
