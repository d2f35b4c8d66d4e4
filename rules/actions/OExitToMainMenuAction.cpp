#include "OExitToMainMenuAction.h"

#include "game/GGameWnd.h"

void OExitToMainMenuAction::Execute() {
  // Left as the Escape menu's "Main menu" leaves: kept for Continue, or
  // lost only once the player agrees.
  if (GGameWnd* game = GGameWnd::GetCurrent()) game->LeaveForMainMenu();
}
