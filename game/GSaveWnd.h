#pragma once
// The save window ("SaveWindow"): the player picks one of the numbered slots
// (slot 2 and up; 0 and 1 are the autosave and the quick save), types a name
// and saves the running game there. Built by a script inside the modal
// window "save", which it closes after saving. A slot that holds a save is
// written over only when the player chose it and agreed; a name that reads
// as the autosave's or the quick save's, or as one the game moved aside,
// is refused, as it would pass for the game's own in Load game.

#include <cstdint>
#include <vector>

#include "game/GSlotColumn.h"
#include "game/LuaBinding.h"
#include "sdk/TWindow.h"

class TText;

class GSaveWnd : public TWindow {
  TWINDOW_CLASS(GSaveWnd, TWindow)
 public:
  // Entries the slider scrolls over at the least, whatever the number of
  // saves.
  enum { kSliderEntries = 10 };
  // The save slot of entry 0.
  enum { kFirstSlot = 2 };
  static const char* const kEmptySlot;

  GSaveWnd();

  void PostChildrenInit(TWindowStyle& style) override;
  bool OnMessage(const TMessage& message) override;
  bool OnMouseDown(const TPoint& local) override;

  // Shows the entries from first on and switches the selected one's on.
  void Refresh();

  const GSlotColumn& GetColumn() const { return mColumn; }
  TText* GetNameField() const { return mNameField; }

  // Lua "saveOverChosen": the yes of the question Save asks before it
  // writes over a save.
  void saveOverChosen();

 private:
  // Saves under the typed name into the selected slot and closes "save";
  // asks first when the slot holds a save. Without a row chosen (every one
  // holds a save) or under a name of the game's own, the player is told
  // and the window stays.
  void Save();
  void SaveInto(int slot, const str& name);
  // Whether `name` reads as a save of the game's own, the autosave's or
  // the quick save's, or as one it moved aside ("Game 2, Hall (auto)"): it
  // would pass for one in Load game. With `say`, the player is told why.
  static bool RefusesName(const str& name, bool say);
  // The name field given the entry's name to keep or replace, or emptied
  // for an empty slot and for a save the game named (another game's
  // autosave or quick save kept aside): its name would not be true of this
  // game.
  void OfferName(int entry);

  GSlotColumn mColumn{"save%d"};
  int32_t mSliderEntries = kSliderEntries;
  TText* mNameField = nullptr;
  std::vector<bool> mOfferable;  // by entry: whether its name is offered
  // The save Save asked about, made if the player agrees.
  int mAskedSlot = -1;
  str mAskedName;
  LuaNameSet mLuaNames;
};
