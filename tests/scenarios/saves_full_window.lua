-- A full save window: rows 2 to 999 hold another game's saves, and one of
-- the two slots holds an older build's save of no game number (the first
-- chapter's: the attic, the ring); the other slot is empty. The first
-- player has the older quick save in slot 1, the second ("Turned") the
-- older autosave in slot 0. New game while the disk refuses: its move of
-- the older save aside is owed. The disk back, "Mine" takes the last free
-- row, so that save has no row to go to: the game's 't' and its autosave at
-- "Main menu" would stand beside it, and are refused in a word instead (the
-- popup, the leave's question). Every save is still there, as written, and
-- neither slot holds a save of the game. At the title, 'x' does not take
-- the older save up as the game's. What each player's saves are left as
-- goes to saves_full_window_next_run, which plays on them in a new run.

local demo = require("lib.demo")
local saves = require("lib.saves")
local story = require("lib.story")

local f = assert(io.open(story.path(1), "rb"))
local older = f:read("*a")
f:close()
local rows = {}
for slot = 2, 999 do
  rows[#rows + 1] = string.format('<save save_name="Old %d" ind="%d" game="999"/>', slot, slot)
end
local function full(kind)
  local save = older:match('<save save_name="[^"]*" ind="' .. kind .. '">.-</save>')
  assert(save, "the chapter's save of slot " .. kind)
  return "<save_data>" .. save .. table.concat(rows) .. "</save_data>", save
end
local players = {
  {name = "Player", user = 0, kind = 1},
  {name = "Turned", user = 1, kind = 0},
}
demo.enter_name(players[1].name)
tick(10)
for i, player in ipairs(players) do
  if i > 1 then game_lua(string.format("CreateNewUser(%q)", player.name)) end
  player.before, player.older = full(player.kind)
  set_save_document(player.before)
end
player_only()

local handoff = {}
for _, player in ipairs(players) do
  local what = player.name
  saves.choose_player(player.name)
  assert(pref("curuser") == tostring(player.user), what .. ": " .. tostring(pref("curuser")))
  saves.refuse_writes(true)
  click(110, 282)
  tick_until(function() return top_modal() == "thegame" end, 400, what .. ": New game")
  saves.noticed("hint_game_not_saved")
  demo.wait_active("living_room")
  demo.close_hints()
  saves.refuse_writes(false)
  key("escape")
  demo.click_on("btn_Save")
  tick(2)
  type_text("Mine")
  key("enter")
  saves.back_to_game()
  local mine = pref("save", player.user):match('<save save_name="Mine" ind="1000" game="%d+">')
  assert(mine, what .. ": Mine is not in the last row")
  click(320, 350)
  assert(held() == "lamp", what .. ": the lamp not taken: " .. tostring(held()))
  key("t")
  saves.told("hint_game_not_saved")
  saves.to_menu("leave_not_saved")

  local after = pref("save", player.user)
  saves.rows_kept(player.before, after, what)
  local _, slots = saves.by_slot(after)
  assert(slots[player.kind] == player.older, what .. ": the older build's save changed: " ..
         tostring(slots[player.kind]):sub(1, 120))
  assert(not slots[1 - player.kind], what .. ": a save beside it: " .. tostring(slots[1 - player.kind]):sub(1, 120))
  assert(after:find('<save save_name="Mine" ind="1000"', 1, true), what .. ": Mine lost")

  key("x")
  saves.noticed("notice_no_quick_save_listed")
  assert(top_modal() == "mainmenu", what .. ": x started " .. tostring(top_modal()))
  handoff[player.name] = after
end

local path = os.getenv("TOLVANE_HANDOFF")
if path then
  local out = assert(io.open(path, "wb"))
  out:write("return {\n")
  for name, document in pairs(handoff) do out:write(string.format("[%q] = %q,\n", name, document)) end
  out:write("}\n")
  out:close()
end
