-- Going back to an earlier game through Load game keeps the game left. Game
-- A takes the lamp and quick-saves; New game starts game B, which walks to
-- the hall and quick-saves; back at the title, Load game brings back A
-- (its quick save moved aside, named by its game and the living room).
-- A's own 't', and A left for the title again, write only A's slots: B's
-- saves moved to the save window's slots as the load took Continue and 'x'
-- over, and Load game brings B back in the hall, B's autosave and quick
-- save with it, and A's go aside in their place. B's own save loaded in B
-- moves nothing.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local to_menu, open_load = saves.to_menu, saves.listed
-- Row `i` of the open load window loaded, the game waited for in `id`.
local function load_row(i, id)
  demo.click_on("load" .. i)
  demo.click_on("load" .. i)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
  demo.wait_active(id)
end

-- Game A.
saves.new_game_with_lamp()
key("t")
tick(2)
to_menu()

-- Game B.
click(110, 282) -- New game
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
demo.wait_active("living_room")
demo.close_hints()
assert(held() == nil, "B starts with an empty hand")
walk.to("hall")
key("t")
tick(2)
to_menu()

-- Back to A by its quick save, kept by B's New game.
local names = open_load()
local row = saves.aside_row(names, "place_living_room")
assert(row, "A's quick save is not listed: " .. table.concat(names, "|"))
load_row(row, "living_room")
assert(held() == "lamp", "A's quick save holds the lamp: " .. tostring(held()))
demo.close_hints()
key("t")
tick(2)
to_menu()

-- B's hall is kept, moved aside under the hall's name.
names = open_load()
row = saves.aside_row(names, "place_hall")
assert(row, "no earlier quick save: " .. table.concat(names, "|"))
load_row(row, "hall")
assert(held() == nil, "B's hall: " .. tostring(held()))

-- The same save of B loaded again in B (its autosave, in the hall), after
-- B's own quick save in the living room: nothing moves and nothing is
-- written; 'x' then brings that quick save back.
walk.to("living_room")
key("t")
tick(2)
local before = save_document()
key("escape")
demo.click_on("btn_Load")
tick(10)
-- B's own saves are B's autosave and quick save again, and A's wait in
-- the rows B's left: no row was added.
local shown = {}
for i = 0, 4 do shown[#shown + 1] = text("load" .. i) or "" end
assert(shown[1] == "Autosave" and shown[2] == "Quick save" and not saves.aside_row(shown, "place_hall") and
       saves.aside_row(shown, "place_living_room") == 3 and #names == 4, table.concat(shown, "|"))
demo.click_on("load0")
demo.click_on("load0")
assert(top_modal() == "thegame", tostring(top_modal()))
demo.wait_active("hall")
local function heads(d) local t = {} for h in d:gmatch("<save [^>]*>") do t[#t + 1] = h end return table.concat(t, " ") end
assert(save_document() == before, "the slots moved: " .. heads(before) .. " -> " .. heads(save_document()))
key("x")
demo.wait_active("living_room")
