-- The ways out of a game that content has (Lua "QuitToMainMenu" here; the
-- action "exit_to_main_menu" leaves the same way) keep the game as "Main
-- menu" does: the player walks to the hall, content leaves for the title,
-- and Continue brings them back there. With autosaves turned off the player
-- is asked first: "No" plays on, "Yes" leaves, and Continue brings back the
-- game as it was last kept. So too while the disk refuses the game's
-- writes: the question says the game could not be saved.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

demo.start_new_game()
demo.close_hints()
walk.to("hall")
game_lua("QuitToMainMenu()")
saves.at_title()
saves.continue()
demo.wait_active("hall")

-- Each cause is on from the hall to the living room and while the game is
-- left, so nothing is kept after the hall: Continue brings the hall back
-- each time. Autosaves come back on only through the Escape menu, in play;
-- the disk takes writes again at the title, before Continue.
local causes = {
  {what = "autosaves off", question = "leave_autosave_off",
   on = saves.toggle_autosave, off_in_play = saves.toggle_autosave},
  -- Autosaves on, the disk refusing: asked before the game is left, never
  -- left first and told after.
  {what = "writes refused", question = "leave_not_saved",
   on = function() saves.refuse_writes(true) end,
   off_at_title = function() saves.refuse_writes(false) end},
}
for _, cause in ipairs(causes) do
  local what = cause.what
  local function asked()
    game_lua("QuitToMainMenu()")
    tick(1)
    assert(top_modal() == "yesnobox", what .. ": no question: " .. tostring(top_modal()))
    assert(text("leave_question") == string_table(cause.question), what .. ": " .. tostring(text("leave_question")))
  end
  cause.on()
  walk.to("living_room")
  asked()
  demo.click_on("no")
  tick(1)
  assert(top_modal() == "thegame" and scene() == "living_room", what .. ": " .. tostring(top_modal()))
  assert(not select(4, scene()), what .. ": the game plays on")
  asked()
  demo.click_on("yes")
  saves.at_title()
  if cause.off_at_title then cause.off_at_title() end
  saves.continue()
  demo.wait_active("hall")
  if cause.off_in_play then cause.off_in_play() end
end
