-- Each game's own saves follow it. Game A quick-saves in the living room
-- and is left in the hall; game B does the same. From B, Load game of A's
-- autosave kept aside brings A back in the hall, and 'x' then brings A's
-- own quick save back: A's autosave and quick save came back with it, and
-- B's went aside in their place. Going back and forth between the two,
-- three times, keeps the same four rows in Load game.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local function play_a_game()
  demo.close_hints()
  key("t")
  tick(2)
  walk.to("hall")
end
-- Load game from the Escape menu: its rows' names, in order.
local function rows()
  key("escape")
  return saves.listed("load")
end
-- The row of `names` named `name`, loaded by two clicks, into the hall.
local function load_named(names, name)
  for i, row in ipairs(names) do
    if row == name then
      demo.click_on("load" .. (i - 1))
      demo.click_on("load" .. (i - 1))
      demo.wait_active("hall")
      return
    end
  end
  error(name .. " is not listed: " .. table.concat(names, "|"), 2)
end

demo.start_new_game() -- game A
player_only()
play_a_game()
saves.to_menu()
saves.new_game() -- B
play_a_game()
local a = save_document():match('save_name="Game (%d+), Hall %(auto%)"')
local b = tostring(tonumber(a) + 1)
assert(a, save_document())

local names
for round = 1, 3 do
  for _, game in ipairs({a, b}) do
    names = rows()
    assert(#names == 4 and names[1] == "Autosave" and names[2] == "Quick save",
           "round " .. round .. ": " .. table.concat(names, "|"))
    load_named(names, "Game " .. game .. ", Hall (auto)")
    -- The game's own quick save came back with it.
    key("x")
    demo.wait_active("living_room")
    walk.to("hall")
  end
end
names = rows()
assert(#names == 4, table.concat(names, "|"))
