#pragma once
// A player's saved games: one XML document per player, kept as text in the
// player's preference "save". This object holds the current player's
// document in memory and writes it back whole. The game window asks every
// manager, in a fixed order, to write or read its section of a slot.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "sdk/str.h"

class TPrefs;
class TXmlNode;

class OSaveData {
 public:
  // Slots 0 and 1 are the autosave and the quick save; the save window's
  // slots follow, up to the last one believed.
  enum { kAutosaveSlot = 0, kQuickSaveSlot = 1, kFirstWindowSlot = 2, kLastSlot = 1000 };

  static OSaveData* GetInstance();
  static bool HasInstance();
  static void DeleteInstance();

  // (Re)loads the document of the current player ("curuser") unless it is
  // loaded for that player already. A preference that does not parse, or
  // whose root is not "save_data", is moved to the first free key of
  // "save_damaged", "save_damaged.1", ... and the document starts empty;
  // the player is told on screen where it was kept.
  void Load();
  // Reads the current player's document again from the preferences unless
  // what is loaded is what they hold: saves and loads start from what is
  // stored, so one player's slots are never written over another's.
  void Reload();
  // Writes the document into the current player's preference "save". When
  // any slot would not read back as it stands (the one CreateSave made, or
  // one stored before), or the file cannot be written, nothing is stored,
  // the document is read again as the disk holds it, and false comes back
  // with a message. Only the saves changed since the last store or read
  // are written anew and read back.
  bool Store();
  // A number that changes whenever the current player's saves as stored
  // may have changed: what was read off them before holds while it stands.
  uint64_t GetVersion() const;

  // While one lives, stores reach the player's preferences but not the
  // disk, and the last to go writes them there at once: a game left and
  // the moves of the game it loads (each a store of megabytes when the
  // saves pile up) cost one write. Live only for the handling of one
  // choice. A write that fails is reported, and the saves in memory are
  // the disk's again: what the batch stored is gone.
  class Batch {
   public:
    Batch();
    // End, and the player told when the write failed.
    ~Batch();
    // Ends the batch now, writing what it stored unless another batch
    // still lives (that one writes it). Whether what it stored reached the
    // disk: false too when any write made while it lived was refused
    // (an option's, say), which took its stores back. The player is not
    // told.
    bool End();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    bool mEnded = false;
  };

  // The "save_data" element; null before the first load. Changed only
  // through this object, which knows what it has to write again.
  const TXmlNode* GetDocument() const { return mDocument.get(); }
  int GetUserIndex() const { return mUserIndex; }

  // Reloads, deletes every "save" of the slot, appends a new one with
  // "save_name", "ind" and, when `game` is above 0, "game", and returns it
  // for the sections. A save is of a slot only when its "ind" is that number
  // written out ("3", not "03").
  TXmlNode* CreateSave(int slot, const str& name, int game = 0);
  // Reloads and returns the first "save" of the slot, or null, to be read
  // only: the next Store writes it as it was last written. It lives until
  // the document is read again.
  const TXmlNode* FindSave(int slot);

  // The name the autosave and quick-save slots go by: "Autosave", and the
  // string table's "quicksave".
  static str SlotName(int slot);
  // Whether `name` shows nothing: only spaces of any script and characters
  // that show nothing.
  static bool IsBlankName(const str& name);
  // The slot, the autosave's or the quick save's, whose name `name` reads
  // as by its letters and digits alone ("Auto-save", "QUICK SAVE"): spaces
  // of any script and characters that show nothing count as nothing. -1
  // for none.
  static int SlotNamed(const str& name);
  // The kind's words ("(auto)", "(quick)", as the string table has them)
  // that `name` ends with as the names AsideName gives end with them, a
  // number after them or not, case, runs of spaces of any script and
  // characters that show nothing aside; "" for none.
  // Such a name would read as a save the game moved aside.
  static str AsideMarkOf(const str& name);

  // Whose saves a game has: those of its number and, for a game taken up
  // from a save of no game known in the autosave or quick-save slot (an
  // older build's game, continued), those of no game known in those two
  // slots. No number: no game runs (a start from the title).
  struct Owner {
    int game = 0;
    bool unnumbered = false;
    // Whether a save of game `holder` (0: no game known) in `slot` is this
    // game's own: the one rule the load window's rows, 'x', the saves into
    // the two slots and their moves all go by.
    bool Owns(int holder, int slot) const;
  };
  // Whether `slot` holds a save that is not `owner`'s own. With no game
  // running, the two slots hold the last game's (Continue's and 'x''s, taken
  // up as they are), and a save-window row another game's.
  bool HoldsAnotherGamesSave(int slot, const Owner& owner);
  // The game played last while the moves it claimed are owed (Claim: a
  // write the disk refused), which Continue and 'x' at the title take up
  // whatever the disk holds; no number when nothing is owed, and what the
  // disk holds says which game was played last. The current player's: each
  // keeps theirs for the run.
  Owner OwedGame() const;
  // The game taken up from an older build's saves (those of no game known
  // in the two slots) whose number no write that landed has put on them
  // yet: the number they owe, as their own unnumbered. It goes with them
  // whichever game is played next: moved aside for another game, they
  // take it and are kept aside as that game's. No number when none is owed.
  Owner NumberOwed() const;
  // Whose game a start from the title goes on as, taken up from the save
  // in `slot`, the autosave's or the quick save's: the game owed
  // (OwedGame) when the save is its own; else the save's number, or, for
  // a save of no game known, the number it owes (NumberOwed), else the
  // number of the save in the other slot (a game taken up from an older
  // build's saves wrote it there before its number reached them); 0 when
  // there is none, and a new one is the caller's. The two slots' saves of
  // no game known are its own when it stands among them.
  Owner TakenUpOwner(int slot);
  // The slot of `owner`'s quick save, which 'x' loads: slot 1 when the
  // save there is its own, else the row it was kept aside in while
  // another game's saves hold the slots; -1 for none. With no game
  // running, slot 1's save is the last game's.
  int QuickSaveSlotOf(const Owner& owner);
  // The save-window slot of `game`'s autosave or quick save (`kind`: its
  // slot) kept aside while another game holds the slots; -1 for none.
  static int KeptAsideSlot(int game, int kind);

  // What TakeSlotsFor would move: whether the autosave and the quick save
  // it finds are another game's (they move aside), and how many of those
  // would find no save-window slot.
  struct TakeOver {
    bool autosave = false;
    bool quick = false;
    int rowsMissing = 0;
  };
  // Plans the moves of a start from `slot` (a new game: below 0) on the
  // document as stored, with an autosave (`pendingAuto`) and a quick save
  // (`pendingQuick`) of the game `leaving` standing in their slots as they
  // will once written (a game left keeps itself as it goes, and a 't'
  // waiting is made first). Before those are written the game left takes
  // the slots, when another game's saves stand there, and the save chosen
  // is followed to where that puts it. Changes nothing.
  TakeOver PlanTakeSlotsFor(int slot, const Owner& leaving, bool pendingAuto, bool pendingQuick);
  // Makes the autosave and quick-save slots `owner`'s (a new number: a
  // game no save carries). What they hold that is not its own moves to a
  // save-window slot, named by AsideName and, when numbered, marked as that
  // game's autosave or quick save; the owner's own autosave and quick save
  // kept aside come back, under their slot names, so a game not playing
  // keeps one of each aside. Its own saves there of no game known (an
  // older build's it was taken up from) take its number, so that every
  // window, Continue and 'x', in this run or the next, knows them as its
  // own by the number alone. Saves move as they were written; one store
  // does it all, and deletes no save. A save marked as kept aside that no
  // move can have made (a damaged document) loses its marker and stays a
  // row of its own. The document then names the owner as the game started
  // or loaded last, which Continue takes up. False (reported) when a save
  // would find no slot or the store fails: then nothing changed. `follow`,
  // when given, is a slot whose save is followed: it comes back as the
  // slot that save is in now. The owner is claimed (Claim) either way.
  bool TakeSlotsFor(const Owner& owner, int* follow = nullptr);
  // The game played now is `owner`: until a write of the preferences lands
  // with the slots and the last game as TakeSlotsFor(owner) makes them,
  // every write carries those moves, whatever makes it (a save, an option,
  // a player's name), so a move the disk refused is never lost. Each
  // player's claim is their own, kept through a change of player and back,
  // and carried only into their saves; a player deleted takes theirs away.
  void Claim(const Owner& owner);
  // The name the save of `slot` (the autosave or the quick save) takes when
  // it is moved aside for another game: which game, where it was saved and
  // which kind of save ("Game 3, Hall (quick)"), with " (2)", " (3)" ...
  // after it while another save already reads so. The place is the
  // string-table text "place_" + the scene id, else the id read as words.
  str AsideName(int slot);
  // By slot, as GetSaveNames: whether the save there is a game's autosave
  // or quick save moved aside, its name the game's, not one the player
  // typed. Only a marker a move can have made counts.
  static std::vector<bool> GetAsideSlots();
  // The slot Continue takes up: the save written last of the last game
  // (saves are kept in the order they were written), of any kind. The last
  // game is the one whose moves are owed (OwedGame), else the one the
  // autosave and quick-save slots hold, else the one started or loaded
  // last (TakeSlotsFor), else, in a document of an older build, the one
  // whose save was written last. -1 when that game has no save, or there
  // is none at all.
  static int ContinueSlot();

  // Which game a save belongs to: every save of one game, from its New game
  // on, carries the same number in "game". 0 for none: a save written
  // before games were told apart, which belongs to no game known.
  static int GameIdOf(const TXmlNode* save);
  // A number neither a save of the document, its last game, the game owed
  // (OwedGame) nor the number owed (NumberOwed) carries, for a game
  // starting: one above the largest, else (the largest is an int's last)
  // the least one free.
  int NewGameId();

  // The save names by slot, read from the current player's preference;
  // slots without a save read as empty.
  std::vector<str> GetSaveNames() const;
  // Whether the current player's preference holds a save in the slot.
  static bool HasSave(int slot);

  // The preference text of the current player, its default when unset.
  static str ReadPreference();
  static const char* const kPrefKey;
  static const char* const kEmptyDocument;

 private:
  OSaveData() = default;
  ~OSaveData();
  void ParseFor(int user);
  // `damaged` goes under a free "save_damaged" key and `kept` (the slots
  // read whole, or none) becomes the save data, with a notice either way.
  // Whether `kept` was stored.
  bool KeepAside(const str& damaged, const TXmlNode& kept, int user);
  // Whether the document in memory is the current player's as stored.
  bool IsStored() const;
  // Store's checks and the preference set, not yet written: false (the
  // document read again) when a save would not read back, or the value
  // could not be set.
  bool Stage();
  // Hooks BeforeWrite and AfterWrite to the current preferences.
  void HookWrites();
  // The write hooks (TPrefs::SetWriteHooks): the claim's moves made in the
  // document before a write, and after it, what it settled.
  void BeforeWrite();
  void AfterWrite(bool written);
  // The document in memory is what is stored now; or it is no longer, and
  // `save`, when given, has to be written again.
  void MarkStored();
  void MarkChanged(const TXmlNode* save);
  // The current player's document as stored, for looking: the one in
  // memory when it is that, else the preference read (null when it does
  // not parse; nothing is mended or reported beyond the parser's line).
  static const TXmlNode* Stored();

  int mUserIndex = -1;
  std::unique_ptr<TXmlNode> mDocument;
  TXmlNode* mNewSave = nullptr;  // in the document: the save CreateSave made last
  // The preferences and their stamp of "save" when the document in memory
  // was what they held; 0: it may differ.
  TPrefs* mStampedPrefs = nullptr;
  uint64_t mStamp = 0;
  // By save of the document: its text as the document is written, made and
  // read back by the last store, or the text it was read from. A save
  // changed since has none.
  std::unordered_map<const TXmlNode*, str> mWritten;
  int mBatches = 0;            // Batch objects alive
  bool mBatchStored = false;   // a store waits for the last of them
  bool mBatchRefused = false;  // a write made while they live was refused
  // A player's claim (Claim): the game claimed, owed until a write lands
  // whose document holds its moves, and the number owed (NumberOwed).
  struct Claimed {
    Owner game;
    bool owed = false;
    int numberOwed = 0;
  };
  // By player (ClaimKey), the claims of this run.
  std::unordered_map<str, Claimed> mClaims;
  // The key the current player's claim goes by: their name, which stays
  // theirs when a player before them is deleted; "" for none, when another
  // player bears the same name and the two cannot be told apart.
  static str ClaimKey();
  // The current player's claim, or null.
  const Claimed* CurrentClaim() const;
  // After a change of player: the claims of players who are no longer
  // there, or can no longer be told apart, are dropped.
  void DropClaimsOfPlayersGone();
  // mClaimCarried: the write under way carries the current player's
  // claim; mClaimStaged: it carries a document the claim changed, which a
  // refusal leaves to be read again.
  bool mClaimCarried = false;
  bool mClaimStaged = false;
  TPrefs* mHookedPrefs = nullptr;
  int mListenerId = 0;
  static OSaveData* sInstance;
};
