-- After New game, Continue continues the new game, not the one left: the
-- new game saves itself at its start, and where it is left. What the earlier game left in the
-- autosave and quick-save slots is kept, under the save window's slots, and
-- loads from Load game; 'x' in the new game, before it has a quick save of
-- its own, says there is none. A New game left at once and started again
-- leaves no second copy of itself behind.

local demo = require("lib.demo")

local saves = require("lib.saves")
local to_menu, listed = saves.to_menu, saves.listed
local function new_game()
  click(110, 282)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
  demo.wait_active("living_room")
end

-- The first game: the coin taken saves the game by itself, with the coin in
-- hand; a quick save then too.
demo.start_new_game()
player_only()
click(500, 420) -- the coin
assert(held() == "coin")
tick(2)
key("t")
tick_until(function() return window("hint") == "shown" end, 20, "the coin's word")
click(400, 300)
tick(5)
assert(flag("coin_found") == "true")
to_menu()

-- A second game, a step into it, and back to the title.
new_game()
assert(held() == nil and flag("coin_found") == "null")
key("x")
tick(1)
assert(window("popup") == "shown" and text("popup_text") == string_table("hint_no_quick_save"),
       "x told nothing: " .. tostring(text("popup_text")))
assert(scene() == "living_room" and held() == nil, "x brought the first game back")
click(670, 300)
demo.wait_active("hall")
to_menu()

click(110, 342) -- Continue
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
tick_until(function() return select(2, scene()) == 1 end, 100, "the scene's fade-in")
assert(held() == nil and flag("coin_found") == "null", "Continue brought back the first game")
assert(scene() == "hall", "where the new game was left: " .. tostring(scene()))
to_menu()

-- The first game is kept: Load game lists it and brings it back. It was
-- left just after its quick save, so its autosave made as it was left held
-- the same game: one copy is kept.
local names = listed()
assert(#names == 2 and names[1] == "Autosave" and saves.aside_row(names, "place_living_room") == 1,
       table.concat(names, "|"))
demo.click_on("load1")
demo.click_on("load1")
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
demo.wait_active("living_room")
assert(held() == "coin" and flag("coin_found") == "true", "the earlier game: " .. tostring(held()))
to_menu()

-- New game twice over: the second finds the first at its very start and
-- keeps no copy of it.
new_game()
to_menu()
new_game()
to_menu()
names = listed()
assert(#names == 3, table.concat(names, "|"))
