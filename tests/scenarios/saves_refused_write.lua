-- A save the disk refuses is kept nowhere. With the preferences' writes
-- refused, each way of saving tells the player the game could not be
-- saved: 't' in play, a save in a new row and a write over a chosen row at
-- once over the Escape menu, "Main menu" (asked first, then Yes) and a
-- load of another game (asked first: No stays, Yes loads). Once the disk
-- takes writes again, Load game lists what it did before, Continue and 'x'
-- take up the saves that landed, and the next writes that land (the
-- options') put nothing of the refused save on disk. After the refused
-- switch, the next write that lands carries the moves the disk refused, so
-- 'x' and Continue follow the game loaded.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local function open_save_window()
  key("escape")
  demo.click_on("btn_Save")
  tick(2)
  assert(top_modal() == "save", tostring(top_modal()))
end
local back_to_game, listed, told = saves.back_to_game, saves.listed_in_play, saves.told
local function told_not_saved() told("hint_game_not_saved") end
-- A save asked for in the save window is told at once, over the Escape
-- menu the window closes onto, and not again once play goes on.
local function told_over_menu()
  saves.noticed("hint_game_not_saved", 5)
  assert(top_modal() == "localmenu", "not over the Escape menu: " .. tostring(top_modal()))
  back_to_game()
  saves.never_told("hint_game_not_saved", "told twice")
end
-- Two writes that land and carry no save: autosaves off, then on again.
local function two_writes()
  saves.toggle_autosave()
  saves.toggle_autosave()
  assert(pref("autosaveoff", 0) == "0")
end

-- Game A: "Trip" and a quick save in the living room with the lamp, then
-- a walk to the hall, where every refused save is made.
saves.new_game_with_lamp()
open_save_window()
type_text("Trip")
key("enter")
back_to_game()
key("t")
tick(2)
walk.to("hall")
local kept, rows = save_document(), listed()
assert(pref("save", 0) == kept, "the saves made did not land")
assert(rows:find("Trip", 1, true), rows)

local cases = {
  {what = "t", save = function() key("t") told_not_saved() end},
  {what = "a save in a new row", save = function()
    open_save_window()
    type_text("Told failed")
    key("enter")
    told_over_menu()
  end},
  {what = "a write over Trip", save = function()
    open_save_window()
    for i = 0, 4 do
      if text("save" .. i) == "Trip" then demo.click_on("save" .. i) end
    end
    assert(text("saveedit") == "Trip", tostring(text("saveedit")))
    key("enter")
    tick(2)
    assert(top_modal() == "yesno", tostring(top_modal()))
    demo.click_on("yes")
    told_over_menu()
  end},
}
for _, case in ipairs(cases) do
  local what = case.what
  saves.refuse_writes(true)
  case.save()
  saves.refuse_writes(false)
  assert(save_document() == kept, what .. ": the refused save is held as saved")
  assert(listed() == rows, what .. ": Load game lists " .. listed())
  two_writes()
  assert(pref("save", 0) == kept, what .. ": a later write put the refused save on disk")
  -- 'x' takes up the quick save that landed, not the refused one.
  key("x")
  demo.wait_active("living_room")
  assert(held() == "lamp", what .. ": " .. tostring(held()))
  demo.close_hints()
  walk.to("hall")
  kept = save_document()
end

-- "Main menu": the question says what is lost; Yes leaves, and Continue
-- takes the game up where it was last saved, not where it was left.
saves.refuse_writes(true)
saves.to_menu("leave_not_saved")
saves.refuse_writes(false)
assert(pref("save", 0) == kept, "Main menu: the refused autosave reached the disk")
saves.continue()
demo.wait_active("living_room")
assert(held() == "lamp", "Continue: " .. tostring(held()))
demo.close_hints()

-- Game B, in the hall, loads A's "Trip" while the disk refuses: asked
-- before anything is left. No keeps B on screen as it was; Yes loads A,
-- and B stays as its last save on disk.
saves.to_menu()
saves.new_game()
demo.close_hints()
key("t")
tick(2)
walk.to("hall")
kept = save_document()
saves.refuse_writes(true)
local function choose_trip()
  saves.load_row("Trip")
  assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
  assert(text("leave_question") == string_table("leave_not_saved"), tostring(text("leave_question")))
end
choose_trip()
demo.click_on("no")
tick(1)
assert(top_modal() == "load", "No left the game: " .. tostring(top_modal()))
assert(scene() == "hall" and held() == nil, "No changed the game on screen")
demo.click_on("btn_Cancel")
back_to_game()
-- The question said the game could not be saved: no word follows it.
saves.never_told("hint_game_not_saved", "No")
assert(save_document() == kept, "No: the saves changed")
choose_trip()
demo.click_on("yes")
-- A's moves of the autosave and quick-save slots are refused too, in a word.
saves.noticed("hint_game_not_saved")
demo.wait_active("living_room")
assert(held() == "lamp", "Yes did not load A: " .. tostring(held()))
saves.refuse_writes(false)
assert(save_document() == kept and pref("save", 0) == kept, "the switch: the saves changed")
-- The next write that lands (the options' here) carries the moves the disk
-- refused: A takes its slots back and is the game played last, and B's
-- saves wait in Load game as they last landed, its refused autosave kept
-- nowhere.
local a = kept:match('save_name="Trip" ind="%d+" game="(%d+)"')
local b = kept:match('save_name="Autosave" ind="0" game="(%d+)"')
local function count(doc, game)
  local _, n = doc:gsub('<save [^>]*game="' .. game .. '"', "")
  return n
end
two_writes()
local moved = pref("save", 0)
assert(moved == save_document(), "the saves in memory are not the disk's")
assert(moved:find('<save_data last_game="' .. a .. '"', 1, true), "A is not the last game")
assert(moved:match('ind="0" game="(%d+)"') == a and moved:match('ind="1" game="(%d+)"') == a, "A's slots")
assert(count(moved, a) == count(kept, a) and count(moved, b) == count(kept, b), "a save lost or doubled")
local b_auto = string.format("Game %s, %s (auto)", b, string_table("place_living_room"))
assert(listed():find(b_auto, 1, true), "B's autosave as it landed: " .. listed())
-- 'x' is A's quick load: its own quick save, back in its slot.
walk.to("hall")
key("x")
demo.wait_active("living_room")
assert(held() == "lamp", "x: " .. tostring(held()))
demo.close_hints()
-- Left while the disk refuses, A is still the game the disk holds last:
-- Continue takes it up where it last landed.
saves.refuse_writes(true)
key("escape")
demo.click_on("btn_MainMenu")
tick(1)
demo.click_on("yes")
saves.at_title()
saves.refuse_writes(false)
saves.continue()
demo.wait_active("living_room")
assert(held() == "lamp", "Continue did not take A up: " .. tostring(held()))
