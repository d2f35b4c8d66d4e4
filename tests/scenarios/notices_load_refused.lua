-- A load refused leaves the game on screen as it was, its words too: 'x'
-- in a new game, which has no quick save yet, keeps "Game saved
-- automatically" up for its full time, and then says there is no quick
-- save.

local demo = require("lib.demo")

demo.start_new_game()
player_only()
click(500, 420) -- the coin, which saves the game by itself
local autosaved = string_table("hint_autosave_complete")
local function told(words) return window("popup") == "shown" and text("popup_text") == words end
tick_until(function() return told(autosaved) end, 10, "the autosave told")
click(400, 300) -- the coin's word closed
tick(2)
assert(not select(4, scene()), "the scene plays")
key("x")
-- 120 ticks a notice, some of them gone before the 'x'.
tick(100)
assert(told(autosaved), "the autosave's word went with the refused load: " .. tostring(text("popup_text")))
tick_until(function() return told(string_table("hint_no_quick_save")) end, 30, "no quick save told")
assert(scene() == "living_room" and held() == "coin", "the game as it was")
