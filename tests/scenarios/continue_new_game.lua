-- After New game, Continue continues the new game, not the one left: the
-- new game saves itself at its start, and where it is left. What the earlier game left in the
-- autosave and quick-save slots is kept, under the save window's slots, and
-- loads from Load game; 'x' in the new game, before it has a quick save of
-- its own, says there is none. Each game keeps its own: a New game left at
-- once is kept too, however like the next game's start it reads.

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

-- The first game is kept: Load game lists its autosave made as it was
-- left and its quick save, and brings it back, its own quick save with it.
local names = listed()
assert(#names == 3 and names[1] == "Autosave" and saves.aside_row(names, "place_living_room") == 2,
       table.concat(names, "|"))
assert(names[2]:find("(auto)", 1, true) and names[3]:find("(quick)", 1, true), table.concat(names, "|"))
demo.click_on("load1")
demo.click_on("load1")
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
demo.wait_active("living_room")
assert(held() == "coin" and flag("coin_found") == "true", "the earlier game: " .. tostring(held()))
to_menu()

-- New game twice over: each game started is kept apart, the one left at
-- its very start too.
new_game()
to_menu()
new_game()
to_menu()
names = listed()
local autos = 0
for _, name in ipairs(names) do
  if name:find("(auto)", 1, true) then autos = autos + 1 end
end
assert(#names == 5 and autos == 3, table.concat(names, "|"))
