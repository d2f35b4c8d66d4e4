#pragma once
// Leaves the game for the main menu as the Escape menu's "Main menu" does:
// the game kept as it is left (or the player asked first), all sounds
// stopped and the game's modal windows popped.

#include "IAction.h"

class OExitToMainMenuAction : public IAction {
 public:
  explicit OExitToMainMenuAction(GMasksManager* owner) : IAction(owner) {}
  void Execute() override;
};
