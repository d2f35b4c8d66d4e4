-- The word that comes when the light and the coin are both found is true
-- when it is shown: here the switch is turned on and off again before the
-- coin is taken, so the room is dark as the word comes, and the word must
-- not call the house lit.

local demo = require("lib.demo")

demo.start_new_game()
player_only()
demo.close_hints()

click(115, 240) -- the light on
tick(1)
assert(select(3, scene()) == 1, "lit")
click(115, 240) -- and off
tick(1)
assert(select(3, scene()) == 0, "dark again")

click(500, 420) -- the coin
assert(mission("light_the_house"), "the light and the coin found")
tick_until(function() return window("hint") == "shown" end, 10, "the light's word")
local words = text("hint_text")
assert(words == string_table("hint_house_lit"), "the light's word first: " .. tostring(words))
assert(select(3, scene()) == 0, "the room still dark as the word comes")
assert(not words:lower():find("%f[%a]lit%f[%A]"), "the word calls a dark house lit: " .. words)
