-- Escape and Enter over the hints. A big hint's OK answers both once its
-- panel has slid up (not while it slides: its OK does nothing then), and
-- the key does not go on to open the Escape menu. The small hint and the
-- self-closing one have no OK: they close on a click or by themselves, and
-- the keys leave them as they are. Once the hints are gone, Escape opens
-- the menu again.

local demo = require("lib.demo")

demo.start_new_game()
player_only()
demo.close_hints()

local function paused() return select(4, scene()) end
local function hint_says(key) return window("hint") == "shown" and text("hint_text") == string_table(key) end
local function part_y() return select(2, window_rect("hint_part")) end

-- Both keys over a hint without an OK change nothing.
local function keys_leave(said, what)
  for _, k in ipairs({"escape", "enter"}) do
    key(k)
    tick(2)
    assert(hint_says(said), what .. ": " .. k .. " closed it")
    assert(top_modal() == "thegame" and paused(), what .. ": " .. k .. " went on to the game")
  end
end

click(500, 420) -- the coin
tick_until(function() return hint_says("hint_coin") end, 10, "the coin's word")
keys_leave("hint_coin", "the small hint")
click(400, 300)
assert(window("hint") == nil, "the small hint closes on a click")
tick(5)
key("t") -- before the light: its big hint comes again after a load
tick(5)

-- The light: the big hint, answered by `with`.
local function big_hint(with)
  click(115, 240)
  tick_until(function() return hint_says("hint_house_lit") end, 10, "the light's word")
  tick(25) -- waited, now sliding up
  assert(part_y() > 290, "still sliding: " .. part_y())
  key(with)
  tick_until(function() return part_y() == 290 end, 40, "slid up")
  tick(10)
  assert(hint_says("hint_house_lit") and part_y() == 290, with .. " while it slid did something")
  key(with)
  assert(top_modal() == "thegame", with .. " opened " .. tostring(top_modal()))
  tick(1)
  assert(part_y() > 290, with .. " over the shown hint: it does not slide away")
  tick_until(function() return not hint_says("hint_house_lit") end, 40, "the light's word gone")
end

big_hint("escape")
tick_until(function() return hint_says("hint_find_the_way") end, 5, "the way's word")
keys_leave("hint_find_the_way", "the self-closing hint")
tick_until(function() return window("hint") == nil end, 200, "the way's word closes by itself")
tick(5)
assert(top_modal() == "thegame" and not paused(), "play goes on")

key("x")
tick_until(function() return not paused() and scene() == "living_room" end, 100, "the quick save loaded")
demo.close_hints()
big_hint("enter")
demo.close_hints()
assert(top_modal() == "thegame" and not paused(), "play goes on")

key("escape")
assert(top_modal() == "localmenu", "Escape opens the menu once the hints are gone")
key("escape")
tick(5)
assert(top_modal() == "thegame")
