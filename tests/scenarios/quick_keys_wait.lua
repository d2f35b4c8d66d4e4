-- A quick save or load pressed while it cannot be made (a hint is up) is
-- made as soon as the game plays again, never dropped; pressed as the room
-- fades out, or on an end screen, it is refused and the player is told so.

local demo = require("lib.demo")

demo.start_new_game()
player_only()
click(500, 420) -- the coin, and its word comes up
tick_until(function() return window("hint") == "shown" end, 20, "the coin's word")
local function saved_told()
  return window("popup") == "shown" and text("popup_text") == string_table("hint_game_saved")
end
key("t")
for _ = 1, 130 do
  tick(1)
  assert(window("hint") == "shown" and not saved_told(), "saved behind the hint")
end
click(400, 300)
tick(2)
assert(window("hint") == nil, "the word closed")
tick_until(saved_told, 10, "the save pressed under the hint made")
assert(held() == "coin")

-- The coin put back, then the way to the hall; 'x' pressed as the room
-- fades out belongs to the room left: in the hall it is refused in a word,
-- not made, which would undo the way just come.
click(400, 200)
assert(held() == nil)
tick(130)
click(670, 300)
tick(5)
assert(select(4, scene()), "the room fades")
key("x")
tick_until(function() return scene() == "hall" and select(2, scene()) == 1 end, 100, "the hall")
tick_until(function()
  return window("popup") == "shown" and text("popup_text") == string_table("hint_quick_load_moved_on")
end, 10, "told the load was not made")
tick(100)
assert(scene() == "hall" and held() == nil, "the quick save was not loaded: " .. tostring(held()))

-- An end screen never plays: 'x' pressed there is refused at once, in a
-- word, and is not made after waking, where it would undo what was done.
local walk = require("lib.walk")
walk.to("the_end")
demo.wait_active("the_end")
key("x")
tick(1)
assert(window("popup") == "shown" and text("popup_text") == string_table("hint_no_quick_load_here"),
       "told: " .. tostring(text("popup_text")))
walk.to("living_room")
demo.wait_active("living_room")
tick(100)
assert(held() == nil, "no quick save loaded after waking: " .. tostring(held()))
