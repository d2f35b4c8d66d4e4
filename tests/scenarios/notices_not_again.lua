-- A word said in one place or game is not said again in another. In the
-- laboratory "Game saved", up on the screen, goes with the game left when
-- the quick save is loaded at once; said again in the loaded laboratory and
-- the journey to the Vethra made at once, it is not said again on arrival,
-- where the save it speaks of was not made. "Not saved: you moved on", a
-- quick save pressed under the journey, waits for the arrival and shows
-- there.

local demo = require("lib.demo")
local sm = require("lib.story_magic")

require("lib.chapter_game")(6, "lab")

local saved = string_table("hint_game_saved")
local moved_on = string_table("hint_quick_save_moved_on")
local function told(words) return window("popup") == "shown" and text("popup_text") == words end

-- Watches `ticks` heartbeats: "Game saved" never up in any of them.
local function never_saved(ticks, where)
  for _ = 1, ticks do
    assert(not told(saved), "\"Game saved\" said again " .. where)
    tick(1)
  end
end

tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")

-- 't', read, then 'x' at once: the word of the game left goes with it.
key("t")
tick(2)
assert(told(saved), "the save told: " .. tostring(text("popup_text")))
key("x")
never_saved(300, "in the game loaded")
assert(scene() == "lab", "the laboratory loaded: " .. tostring(scene()))
demo.close_hints()

-- Said in the loaded game, the same words are news there.
tick_until(function() return select(5, magic("through_space")) end, 400, "through space ready")
key("t")
tick(5)
assert(told(saved), "the save in the loaded game told: " .. tostring(text("popup_text")))

-- The journey at once, with the word still up; 't' at the worlds to
-- choose from.
sm.cast("through_space")
tick_until(function() return navigator() == 8 end, 400, "the worlds to choose from")
key("t")
tick(5)
click(580, 520)
while navigator() ~= nil do
  never_saved(1, "under the journey")
end
assert(select(5, scene()) == "vethra", "on the Vethra: " .. tostring(select(5, scene())))
for _ = 1, 5 do
  if told(moved_on) then break end
  never_saved(1, "on arrival")
end
assert(told(moved_on), "the refused save told on arrival: " .. tostring(text("popup_text")))
never_saved(300, "on the Vethra")
