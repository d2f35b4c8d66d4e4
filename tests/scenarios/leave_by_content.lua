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

saves.toggle_autosave()
walk.to("living_room")
game_lua("QuitToMainMenu()")
tick(1)
assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
assert(text("leave_question") == string_table("leave_autosave_off"), tostring(text("leave_question")))
demo.click_on("no")
tick(1)
assert(top_modal() == "thegame", tostring(top_modal()))
assert(not select(4, scene()), "the game plays on")
game_lua("QuitToMainMenu()")
tick(1)
demo.click_on("yes")
saves.at_title()
saves.continue()
demo.wait_active("hall")

-- Autosaves on, the disk refusing: asked before the game is left, never
-- left first and told after.
saves.toggle_autosave()
walk.to("living_room")
saves.refuse_writes(true)
game_lua("QuitToMainMenu()")
tick(1)
assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
assert(text("leave_question") == string_table("leave_not_saved"), tostring(text("leave_question")))
demo.click_on("no")
tick(1)
assert(top_modal() == "thegame" and scene() == "living_room", tostring(top_modal()))
assert(not select(4, scene()), "the game plays on")
game_lua("QuitToMainMenu()")
tick(1)
demo.click_on("yes")
saves.at_title()
saves.refuse_writes(false)
saves.continue()
demo.wait_active("hall")
