-- A new run on the saves saves_full_window left (every row taken, "Mine"
-- in the last, an older build's save in one of the two slots, the other
-- empty), taken up at the title by 'x' and by Continue, as a player of
-- each would: the older build's save is the game taken up, in the attic
-- with the ring; its 't' and its autosave at "Main menu" land in the two
-- slots as its own, and every save of the rows, "Mine" among them, is
-- still there as it was written. The second player's saves have no quick
-- save: 'x' says so, and Continue takes up the older autosave.

local demo = require("lib.demo")
local saves = require("lib.saves")

local path = assert(os.getenv("TOLVANE_HANDOFF"), "TOLVANE_HANDOFF names no file: saves_full_window writes it")
local left = dofile(path)
local players = {
  {name = "Player x", from = "Player", starts = {"x"}},
  {name = "Player Continue", from = "Player", starts = {"Continue"}},
  {name = "Turned", from = "Turned", starts = {"x", "Continue"}},
}
demo.enter_name(players[1].name)
tick(10)
for i, player in ipairs(players) do
  if i > 1 then game_lua(string.format("CreateNewUser(%q)", player.name)) end
  player.user = i - 1
  player.before = assert(left[player.from], "nothing handed on for " .. player.from)
  set_save_document(player.before)
end
player_only()

for _, player in ipairs(players) do
  saves.choose_player(player.name)
  local what = player.name
  for _, start in ipairs(player.starts) do
    if start == "x" then key("x") else click(110, 342) end
    tick(2)
    if top_modal() == "notice" then
      assert(start == "x" and player.from == "Turned", what .. ": " .. tostring(text("notice_text")))
      saves.noticed("notice_no_quick_save_listed")
    end
  end
  tick_until(function() return top_modal() == "thegame" end, 400, what .. ": the game screen")
  demo.wait_active("attic")
  assert(held() == "ring", what .. ": the older build's save not taken up: " .. tostring(held()))
  demo.close_hints()
  key("t")
  saves.told("hint_game_saved")
  saves.to_menu()

  local after = pref("save", player.user)
  saves.rows_kept(player.before, after, what)
  local _, slots = saves.by_slot(after)
  local games = {}
  for slot = 0, 1 do
    games[slot] = slots[slot] and slots[slot]:match(' game="(%d+)"')
    assert(games[slot], what .. ": slot " .. slot .. " is not the game's: " .. tostring(slots[slot]):sub(1, 120))
  end
  assert(games[0] == games[1], what .. ": two games in the slots: " .. games[0] .. ", " .. games[1])
  assert(games[0] ~= "999" and not after:find('save_name="Mine" ind="1000" game="' .. games[0] .. '"', 1, true),
         what .. ": taken up as another game: " .. games[0])
end
