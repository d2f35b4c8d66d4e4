#pragma once
// The load window ("LoadWindow"): lists the current player's saved games,
// autosave and quick save included, and loads the one chosen, into the
// running game from the local menu (modal "load") or, from the title
// (modal "loadmenu", in a sliding panel), by starting a game from it. The
// rows are read again whenever the saves change under it (a leave answered
// No has written and moved them), so each names the save it holds.

#include <cstdint>
#include <vector>

#include "game/GSlotColumn.h"
#include "game/LuaBinding.h"
#include "sdk/TWindow.h"

class GGameWnd;
class GSlidingPanel;
class TText;

class GLoadWnd : public TWindow {
  TWINDOW_CLASS(GLoadWnd, TWindow)
 public:
  GLoadWnd();

  void PostChildrenInit(TWindowStyle& style) override;
  bool OnTaskAnimate() override;
  bool OnMessage(const TMessage& message) override;

  // Shows the entries from first on and names the selected one.
  void Refresh();
  // Loads the selected entry's slot: into the game this window was opened
  // over, or by starting the game from the title. A load that would find
  // no room to move another game's autosave and quick save aside is
  // refused in a word.
  void LoadSelected();
  // Lua "loadIntoGame": the slot loaded into the game this window was
  // opened over, and the menus closed; refused in a word when it cannot be
  // loaded. Run by LoadSelected's leave once the game being left is kept
  // (or the player agreed to lose it): the save chosen is loaded wherever
  // the leave's writes put it.
  void loadIntoGame(int slot);

  const GSlotColumn& GetColumn() const { return mColumn; }
  const std::vector<int32_t>& GetSlots() const { return mSlots; }
  GSlidingPanel* GetPanel() const { return mPanel; }

 private:
  // Lists the current player's saves, as they stand now.
  void ReadRows();
  // Reads the rows again when the saves changed since they were read, the
  // choice forgotten.
  void ReadRowsIfChanged();
  // Whether loading `slot` over the running game `game` (null: from the
  // title) finds room for what it moves aside; else the player is told.
  bool HasRoomFor(int slot, const GGameWnd* game);
  // loadIntoGame's load; `leftFor`: made for a leave (GGameWnd::LoadGame).
  void LoadIntoGame(int slot, bool leftFor);

  GSlotColumn mColumn{"load%d"};
  int32_t mEntryCount = 0;
  std::vector<int32_t> mSlots;  // the save slot of each entry
  uint64_t mRowsVersion = 0;    // the saves' version the rows were read at
  TText* mSelectedLabel = nullptr;
  GSlidingPanel* mPanel = nullptr;
  LuaNameSet mLuaNames;
};
