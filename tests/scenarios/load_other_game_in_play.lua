-- Loading another game from the Escape menu's Load game keeps the game
-- left, as "Main menu" does. Game A takes the lamp and quick-saves; New game
-- starts B, which walks to the hall; Escape, Load game, A's quick save: A
-- comes back with the lamp, and Load game still holds B in the hall. With
-- autosaves turned off the load asks first, in the leave question's words:
-- "No" stays in the load window, "Yes" loads.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

-- Escape and Load game during play.
local function open_load()
  key("escape")
  demo.click_on("btn_Load")
  tick(2)
  assert(top_modal() == "load", tostring(top_modal()))
end
-- The load window's row of the first save whose text holds `what`, among
-- the saves the load window lists (by slot).
local function row_of(what)
  local slots = {}
  for save in save_document():gmatch("<save .-</save>") do
    slots[#slots + 1] = {slot = tonumber(save:match('ind="(%d+)"')), save = save}
  end
  table.sort(slots, function(a, b) return a.slot < b.slot end)
  for i, s in ipairs(slots) do
    if s.slot >= 2 and s.save:find(what, 1, true) then return i - 1 end
  end
end
local function choose(row)
  assert(row and row < 5, "no such row: " .. tostring(row))
  demo.click_on("load" .. row)
  demo.click_on("load" .. row)
end

-- Game A, with the lamp, quick-saved and left for the title.
saves.new_game_with_lamp()
saves.quick_save()
saves.to_menu()

-- Game B walks to the hall, then loads A's quick save.
click(110, 282) -- New game
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
demo.wait_active("living_room")
demo.close_hints()
walk.to("hall")
open_load()
choose(row_of('item_id="lamp"'))
tick_until(function() return top_modal() == "thegame" end, 10, "the game")
demo.wait_active("living_room")
assert(held() == "lamp", "A's quick save holds the lamp: " .. tostring(held()))

-- B's walk is kept: Load game brings B back in the hall.
demo.close_hints()
open_load()
choose(row_of('<current_scene id="hall"/>'))
demo.wait_active("hall")
assert(held() == nil, "B's hand: " .. tostring(held()))

-- Autosaves off: B loading A asks first; "No" stays, "Yes" loads.
saves.toggle_autosave()
open_load()
local row = row_of('item_id="lamp"')
choose(row)
assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
assert(text("leave_question") == string_table("leave_autosave_off"), tostring(text("leave_question")))
demo.click_on("no")
tick(1)
assert(top_modal() == "load", "No left the game: " .. tostring(top_modal()))
assert(scene() == "hall")
choose(row)
demo.click_on("yes")
demo.wait_active("living_room")
assert(held() == "lamp", "Yes loads A: " .. tostring(held()))
