-- A game on screen beside another game's saves. Game B loads game A's
-- "Trip" while the disk refuses writes: A plays, and the autosave and
-- quick-save slots still hold B's saves. Load game's rows "Autosave" and
-- "Quick save" are then B's: choosing one leaves A as any switch does.
-- With the disk back, A is kept aside in its autosave, in the one write
-- that makes the load's moves, and nothing is asked; with the disk still
-- refusing, the player is asked first, and Yes loads B. 'x' in A takes up
-- A's own quick save, kept aside in Load game, whether the disk refuses or
-- not. Left for the title while the disk refuses, A is still the game
-- played last: Continue and 'x' there take A up. With autosaves off, a
-- load window whose leave was answered No lists its rows as the saves
-- then stand, and Main menu from A writes the moves the disk refused, so
-- Continue takes up A, the game played last, not B.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local quick = string_table("quicksave")

-- Game A: the lamp, "Trip" and a quick save in the living room; Main menu
-- keeps it in its autosave there. Game B: its autosave in the living room,
-- its quick save in the hall.
local a, b = saves.two_games()
local function count(game)
  local _, n = save_document():gsub('<save [^>]*game="' .. game .. '"', "")
  return n
end
local a_saves, b_saves = count(a), count(b)

-- From B, "Trip" while the disk refuses: asked, Yes, and A plays in the
-- living room, lamp in hand, B's saves still in the two slots. The disk
-- still refuses.
local function a_beside_b(words)
  saves.refuse_writes(true)
  saves.load_row("Trip")
  assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
  assert(text("leave_question") == string_table(words or "leave_not_saved"), tostring(text("leave_question")))
  demo.click_on("yes")
  saves.noticed("hint_game_not_saved")
  demo.wait_active("living_room")
  assert(held() == "lamp", "Trip did not load: " .. tostring(held()))
  demo.close_hints()
  assert(save_document():match('ind="0" game="(%d+)"') == b, "B's autosave left its slot")
end

-- The rows of B's saves, with the disk back and with it still refusing.
local rows = {
  {row = "Autosave", refusing = false, at = "living_room"},
  {row = quick, refusing = false, at = "hall"},
  {row = "Autosave", refusing = true, at = "living_room"},
  {row = quick, refusing = true, at = "hall"},
}
for _, case in ipairs(rows) do
  local what = case.row .. (case.refusing and ", the disk refusing" or ", the disk back")
  a_beside_b()
  if not case.refusing then saves.refuse_writes(false) end
  walk.to("hall")
  saves.load_row(case.row)
  if case.refusing then
    assert(top_modal() == "yesnobox", what .. ": no question: " .. tostring(top_modal()))
    assert(text("leave_question") == string_table("leave_not_saved"), tostring(text("leave_question")))
    -- B's saves are where its load wants them: nothing more to write.
    demo.click_on("yes")
  else
    -- A, walked on to the hall since "Trip", is kept aside in its autosave.
    tick(1)
    assert(top_modal() ~= "yesnobox", what .. ": asked")
  end
  demo.wait_active(case.at)
  assert(held() == nil, what .. ": B did not load: " .. tostring(held()))
  demo.close_hints()
  if case.refusing then
    saves.refuse_writes(false)
  else
    local kept = string.format('save_name="Game %s, %s (auto)"', a, string_table("place_hall"))
    assert(save_document():find(kept, 1, true), what .. ": A not kept: " .. save_document())
    assert(pref("save", 0) == save_document(), what .. ": the saves in memory are not the disk's")
  end
  assert(count(a) == a_saves and count(b) == b_saves, what .. ": a save lost or doubled")
end

-- 'x' in A, beside B's saves, with the disk refusing and with it back:
-- A's own quick save, kept aside as B began, in the living room with the
-- lamp. With the disk back its load brings A's saves back to the slots.
for _, refusing in ipairs({true, false}) do
  local what = refusing and "x, the disk refusing" or "x, the disk back"
  a_beside_b()
  if not refusing then saves.refuse_writes(false) end
  walk.to("hall")
  key("x")
  if refusing then saves.noticed("hint_game_not_saved") end
  demo.wait_active("living_room")
  assert(held() == "lamp", what .. ": " .. tostring(held()))
  demo.close_hints()
  if refusing then
    saves.refuse_writes(false)
    -- Back to B, by its row: a switch like any other.
    walk.to("hall")
    saves.load_row("Autosave")
    demo.wait_active("living_room")
    assert(held() == nil, "B did not load: " .. tostring(held()))
    demo.close_hints()
  else
    assert(save_document():match('ind="1" game="(%d+)"') == a, "A's quick save is not back in its slot")
  end
  assert(count(a) == a_saves and count(b) == b_saves, what .. ": a save lost or doubled")
end

-- B back on screen, from whichever row holds its autosave: its own kept
-- aside, or the slot itself while A's moves are owed.
local function back_to_b()
  local aside = string.format("Game %s, %s (auto)", b, string_table("place_living_room"))
  saves.load_row(save_document():find('save_name="' .. aside .. '"', 1, true) and aside or "Autosave")
  demo.wait_active("living_room")
  assert(held() == nil, "B did not load: " .. tostring(held()))
  demo.close_hints()
end

-- A plays on while the disk refuses, and is left for the title (asked,
-- Yes): the slots still hold B's saves, yet A is the game played last.
-- Continue takes A up at its newest save and the title's 'x' at its own
-- quick save, with the disk refusing and back, until a write lands.
local title_cases = {
  {refusing = true, starts = {"Continue", "x"}},
  {refusing = false, starts = {"Continue"}},
  {refusing = false, starts = {"x"}},
}
for _, case in ipairs(title_cases) do
  back_to_b()
  a_beside_b()
  walk.to("hall")
  saves.to_menu("leave_not_saved")
  if not case.refusing then saves.refuse_writes(false) end
  for i, start in ipairs(case.starts) do
    local what = start .. (case.refusing and ", the disk refusing" or ", the disk back")
    if i > 1 then saves.to_menu("leave_not_saved") end
    if start == "x" then key("x") else click(110, 342) end
    tick_until(function() return top_modal() == "thegame" end, 400, what .. ": the game screen")
    if case.refusing then saves.noticed("hint_game_not_saved") end
    demo.wait_active("living_room")
    assert(held() == "lamp", what .. ": A not taken up: " .. tostring(held()))
    demo.close_hints()
  end
  if case.refusing then saves.refuse_writes(false) end
  assert(count(a) == a_saves and count(b) == b_saves, "a save lost or doubled")
end

-- Back to B by the row it was kept aside in, autosaves off there: "Trip"
-- while the disk refuses asks in those words. The disk back, A walks to
-- the hall.
saves.load_row(string.format("Game %s, %s (auto)", b, string_table("place_living_room")))
demo.wait_active("living_room")
assert(held() == nil, "B did not load: " .. tostring(held()))
demo.close_hints()
saves.toggle_autosave()
a_beside_b("leave_autosave_off")
saves.refuse_writes(false)
walk.to("hall")
-- 't' under the Escape menu, and B's "Autosave" row: the leave writes the
-- quick save and the moves first, then asks. No: the load window's rows
-- are read again, each naming the save it now holds, and the row B's
-- autosave moved to loads B.
key("escape")
key("t")
demo.click_on("btn_Load")
tick(10)
saves.choose_row("Autosave")
assert(text("leave_question") == string_table("leave_autosave_off"), tostring(text("leave_question")))
demo.click_on("no")
tick(2)
assert(top_modal() == "load", "No left the game: " .. tostring(top_modal()))
local shown, saved = table.concat(saves.rows(), "|"), table.concat(saves.names_by_slot(save_document()), "|")
assert(shown == saved, "the rows are not what the saves hold: " .. shown .. " / " .. saved)
saves.choose_row(string.format("Game %s, %s (auto)", b, string_table("place_living_room")))
assert(text("leave_question") == string_table("leave_autosave_off"), tostring(text("leave_question")))
demo.click_on("yes")
demo.wait_active("living_room")
assert(held() == nil, "B's row did not load B: " .. tostring(held()))
demo.close_hints()
assert(count(a) == a_saves and count(b) == b_saves, "a save lost or doubled")

-- The disk back after B loads "Trip", A walks to the hall and leaves for
-- the title (asked: autosaves are off): the moves the disk refused are
-- written as A is left, and Continue takes A up at its newest save: the
-- quick save made under the menu in the hall.
a_beside_b("leave_autosave_off")
saves.refuse_writes(false)
walk.to("hall")
saves.to_menu("leave_autosave_off")
assert(pref("save", 0):find('<save_data last_game="' .. a .. '"', 1, true), "A is not the last game")
saves.continue()
demo.wait_active("hall")
assert(held() == "lamp", "Continue did not take A up: " .. tostring(held()))
