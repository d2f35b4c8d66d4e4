-- The game played last stays the player's through a change of player and
-- back. Game B loads game A's "Trip" while the disk refuses (asked, Yes):
-- A plays in the living room, lamp in hand, B's saves still in the slots.
-- A walks to the hall and is left by "Main menu" (asked, Yes). At the
-- title, Players: a new player "Other", whose title knows no game of the
-- first player's, and back to the first player: Continue takes A up, and
-- so does 'x', as they do without the change of player. The disk refuses
-- throughout, so nothing of A's reached it; once it is back, A's leave
-- makes the moves owed, in the first player's saves alone.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

-- Game A: the lamp, "Trip" and a quick save in the living room, its
-- autosave there; game B's quick save in the hall.
local a, b = saves.two_games()
local stored = pref("save", 0)

saves.refuse_writes(true)
saves.load_row("Trip")
assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
demo.click_on("yes")
saves.noticed("hint_game_not_saved")
demo.wait_active("living_room")
assert(held() == "lamp", "Trip did not load: " .. tostring(held()))
demo.close_hints()
walk.to("hall")
saves.to_menu("leave_not_saved")
assert(pref("save", 0) == stored, "a write reached the disk")

saves.choose_player("Other", true)
key("x")
saves.noticed("notice_no_quick_save")
saves.choose_player("Player")

local starts = {
  {what = "Continue", start = function() click(110, 342) end},
  {what = "x", start = function() key("x") end},
}
for i, case in ipairs(starts) do
  if i > 1 then saves.to_menu("leave_not_saved") end
  case.start()
  tick_until(function() return top_modal() == "thegame" end, 400, case.what .. ": the game screen")
  saves.noticed("hint_game_not_saved")
  demo.wait_active("living_room")
  assert(held() == "lamp", case.what .. ": A not taken up: " .. tostring(held()))
  demo.close_hints()
end

-- The disk back, the first write that lands (A left by "Main menu") makes
-- the moves owed in the first player's saves alone.
saves.refuse_writes(false)
saves.to_menu()
local document = pref("save", 0)
assert(document:find('<save_data last_game="' .. a .. '"', 1, true), "A is not the last game: " .. document)
for slot = 0, 1 do
  assert(document:find('<save [^>]*ind="' .. slot .. '" game="' .. a .. '"'), "slot " .. slot .. " is not A's")
end
assert(document:find(string.format('save_name="Game %s, %s (quick)"', b, string_table("place_hall")), 1, true),
       "B's quick save not kept aside: " .. document)
assert(pref("save", 1) == nil, "the other player has saves: " .. tostring(pref("save", 1)))
