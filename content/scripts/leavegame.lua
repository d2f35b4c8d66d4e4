-- Leaving a running game, for the main menu or out of the program, keeps
-- it: the game saves itself in the autosave slot, so Continue resumes it
-- where it was left. When it cannot (autosaves turned off, or the save
-- failed) the player is asked first, in words that say what is lost; the
-- question is named "yesnobox", like the quit question, so a close request
-- asks nothing more while it is up. DoModal runs this; it opens no window.

-- English for a string table that lacks the words.
local words = {
  leave_autosave_off = "Autosaves are turned off, so the game is not kept as you leave it: what you played "
    .. "since you last saved is lost. Leave all the same?",
  leave_not_saved = "The game could not be saved, so it is not kept as you leave it: what you played since "
    .. "you last saved is lost. Leave all the same?",
}

-- `leave` leaves; `stay`, when given, runs when the player stays.
function LeaveGame(leave, stay)
  local loses = saveGameOnLeaving and saveGameOnLeaving() or ""
  if loses == "" then
    leave()
    return
  end
  Window{
    type = "TModalWindow", name = "yesnobox", x = 0, y = 0, w = 800, h = 600, escape = "no",
    {type = "TImage", name = "leave_bg", x = 240, y = 170, image = "images/ui/dialog.png"},
    {type = "TText", name = "leave_question", x = 260, y = 196, w = 280, h = 150,
      text = GetString(loses) ~= loses and GetString(loses) or words[loses] or loses, size = 18, color = {250, 236, 200}, align = "center", wrap = true},
    {type = "TButton", name = "yes", x = 280, y = 376, w = 100, h = 30, label = GetString("yes"),
      command = function() CloseWindow() leave() end},
    {type = "TButton", name = "no", x = 420, y = 376, w = 100, h = 30, label = GetString("no"),
      command = function() CloseWindow() if stay then stay() end end},
    {type = "TolvWindow", name = "TolvWindow", x = 0, y = 0, w = 800, h = 600, GameMouse = false},
  }
end
