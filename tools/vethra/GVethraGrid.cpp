/*
 * Maps the pointer over a map image onto grid cells and lets the player choose one to travel to.
 * Setup reads the grid's origin, cell size and cell counts from the game screen config. It
 * detaches the selection image and the button so they are attached only when needed, binds the Lua
 * global onTravelClick and starts in choosing mode. While choosing, Tick keeps the selection on
 * the cell under the pointer. A mouse-up on a cell that has a scene places the button there and
 * switches to chosen. An extended mouse event with code 0 goes back to choosing, and onTravelClick
 * hands the chosen cell to the map. The grid keeps both windows itself and deletes them in its
 * destructor, attached or not.
 */
#include "GVethraGrid.h"

#include "game/GMousePointer.h"
#include "game/OGame.h"
#include "game/OGameConfig.h"
#include "game/OMousePointerManager.h"
#include "game/OPopupQueue.h"
#include "sdk/TImage.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"
#include "tools/vethra/GVethraMap.h"
#include "visual/GButton.h"
#include "visual/LuaUtils.h"

namespace {
// Popup key for a click on a cell that has no scene.
const char* const kNoWayKey = "hint_vethra_no_way";

// Accepts null. The window stays alive and the grid keeps it, whether attached or not.
void GridOrphan(TWindow* w) {
  if (w && w->GetParent()) w->GetParent()->OrphanChild(w);
}
}  // namespace

GVethraGrid::GVethraGrid() : mLuaNames(this) {}

GVethraGrid::~GVethraGrid() {
  // Unbound first, so no script reaches the grid while it is being torn down.
  mLuaNames.UnbindAll();
  GridOrphan(mSelection);
  delete mSelection;
  GridOrphan(mButton);
  delete mButton;
}

void GVethraGrid::Setup() {
  TXmlNode* map = OGameConfig::GetInstance()->GetGameScreenChild("vethra_map");
  TXmlNode* grid = map ? map->GetChild("map_grid") : nullptr;
  if (grid) {
    mGridX = grid->GetAttribute("cells_x").to_int();
    mGridY = grid->GetAttribute("cells_y").to_int();
    mCellW = grid->GetAttribute("w").to_int();
    mCellH = grid->GetAttribute("h").to_int();
    mColumns = grid->GetAttribute("num_x").to_int();
    mRows = grid->GetAttribute("num_y").to_int();
  }
  // With a width or height of 0 or less, CellAt returns false for every point, so nothing can be
  // highlighted or chosen.
  if (mCellW <= 0 || mCellH <= 0)
    Report("cfg/game_screen.xml: vethra_map/map_grid has no cell size; no cell of the map can be chosen");
  mSelection = WindowCast<TImage>(GetChildWindow("selection"));
  mButton = WindowCast<GButton>(GetChildWindow("button"));
  GridOrphan(mSelection);
  GridOrphan(mButton);
  mPointerX = -10;
  mLuaNames.Bind("onTravelClick", this, &GVethraGrid::onTravelClick);
  mMode = kChoosing;
  // The button is parked off-screen until a cell is chosen.
  if (mButton) mButton->SetWindowPos(-10, -10);
}

bool GVethraGrid::CellAt(int x, int y, int* column, int* row) const {
  if (mCellW <= 0 || mCellH <= 0) return false;
  // Example: grid x 100 and cell width 40 put x 185 in column (185 - 100) / 40 = 2.
  int c = (x - mGridX) / mCellW;
  int r = (y - mGridY) / mCellH;
  if (c < 0 || c >= mColumns || r < 0 || r >= mRows) return false;
  *column = c;
  *row = r;
  return true;
}

bool GVethraGrid::LeadsSomewhere(int column, int row) const {
  // Without a map every cell counts. With one, a cell counts only when the game has a scene for
  // its id in the map's current part.
  return !mMap ||
         OGame::GetInstance()->HasScene(GVethraMap::CellSceneId(mMap->GetCurrentPart(), column, row));
}

void GVethraGrid::RecordPointer() {
  // Without a pointer manager, the last recorded position stays.
  if (OMousePointerManager* pointer = GMousePointer::PeekManager()) {
    mPointerX = pointer->GetX();
    mPointerY = pointer->GetY();
  }
}

void GVethraGrid::Tick() {
  RecordPointer();
  // After a choice the highlight stays where OnMouseUp put it, off the grid.
  if (mMode != kChoosing) return;
  int column = 0, row = 0;
  if (CellAt(mPointerX, mPointerY, &column, &row) && LeadsSomewhere(column, row)) {
    if (!mSelection) return;
    if (!mSelection->GetParent()) AdoptChild(mSelection);
    // Snaps to the cell's top-left corner: column 2 and row 1 with 40x30 cells from (100, 50) give
    // (180, 80).
    mSelection->SetWindowPos(column * mCellW + mGridX, row * mCellH + mGridY);
  } else {
    GridOrphan(mSelection);
  }
}

void GVethraGrid::ClearChoice() {
  mMode = kChoosing;
  GridOrphan(mButton);
  if (mButton) mButton->SetWindowPos(-10, -10);
}

bool GVethraGrid::OnMouseUp(const TPoint& point) {
  // The pointer as it is now: a click may come before the next tick has
  // recorded where the mouse went.
  RecordPointer();
  int column = 0, row = 0;
  // A click outside the grid is consumed but changes nothing.
  if (!CellAt(mPointerX, mPointerY, &column, &row)) return true;
  if (!LeadsSomewhere(column, row)) {
    // Chosen, the map would slide away for a journey that cannot be made.
    OPopupQueue::GetInstance()->PushString(kNoWayKey, "No way leads there", OPopupQueue::kAboutPlace);
    return true;
  }
  if (mButton) {
    // The button goes to the chosen cell's corner and is adopted only if it is not already
    // attached.
    mButton->SetWindowPos(column * mCellW + mGridX, row * mCellH + mGridY);
    if (!mButton->GetParent()) AdoptChild(mButton);
  }
  mChosenColumn = column;
  mChosenRow = row;
  mMode = kChosen;
  GridOrphan(mSelection);
  // The hidden highlight is also moved off-screen.
  if (mSelection) mSelection->SetWindowPos(-10, -10);
  return true;
}

bool GVethraGrid::OnExtendedMouseEvent(const TPoint& point, int event) {
  // Only event code 0 drops the choice; every event is reported as handled.
  if (mMode == kChosen && event == 0) ClearChoice();
  return true;
}

void GVethraGrid::onTravelClick() {
  // Only a chosen cell on a shown map is travelled to: the global may be
  // called from any script, and a cell never chosen would be a journey
  // nobody asked for; a second click while the map leaves changes nothing.
  if (mMode != kChosen || !mMap || mMap->GetState() != GVethraMap::kShown) return;
  mMap->TravelTo(mChosenColumn, mChosenRow);
}
