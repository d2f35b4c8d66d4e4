-- Two earlier games' quick saves, moved aside as later games began, are
-- told apart in Load game by their game and the place each was made; the
-- row chosen shows that name, and the save window lists the same names.
-- Game A quick-saves in the living room, game B in the hall, game C starts.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local function new_game()
  click(110, 282)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
  demo.wait_active("living_room")
  demo.close_hints()
end

saves.new_game_with_lamp() -- game A, kept to a player's means from here
key("t")
tick(2)
saves.to_menu()

new_game() -- game B
walk.to("hall")
key("t")
tick(2)
saves.to_menu()

new_game() -- game C
saves.to_menu()

local names = saves.listed()
local function row_of(place)
  local row, name = saves.aside_row(names, place)
  assert(row, "no save made in " .. place .. ": " .. table.concat(names, "|"))
  return row, name
end
local rowA, nameA = row_of("place_living_room")
local rowB, nameB = row_of("place_hall")
for i = 1, #names do
  for j = i + 1, #names do
    assert(names[i] ~= names[j], "two saves read alike: " .. table.concat(names, "|"))
  end
end

-- A row chosen shows its own name.
for _, chosen in ipairs({{rowA, nameA}, {rowB, nameB}}) do
  demo.click_on("load" .. chosen[1])
  tick(1)
  assert(text("selected_slot") == chosen[2], "chosen: " .. tostring(text("selected_slot")))
end
demo.click_on("btn_Cancel")
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")

-- The save window, from game C, lists the same names in its rows.
saves.continue()
demo.wait_active("living_room")
key("escape")
demo.click_on("btn_Save")
assert(top_modal() == "save", tostring(top_modal()))
local rows = {}
for i = 0, 4 do rows[text("save" .. i)] = true end
assert(rows[nameA] and rows[nameB], "the save window lists other names: " .. tostring(text("save0")) .. "|" ..
  tostring(text("save1")))
