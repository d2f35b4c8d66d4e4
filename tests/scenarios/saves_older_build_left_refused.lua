-- A game taken up by Continue from an older build's saves (the first
-- chapter's, slots 0 and 1 of no game number) while the disk refuses every
-- write: its 't' and its leave by "Main menu" are refused, told, and Yes
-- leaves. New game, its moves refused too. With the disk back its 't'
-- lands: the older build's saves are kept aside as the game left's own,
-- numbered as it was played ("Game N, Attic (auto)" and "(quick)"), and the
-- new game takes another number. Loading the kept quick save's row brings
-- the game left back, and 'x' loads its quick save in the attic.

local demo = require("lib.demo")
local saves = require("lib.saves")

require("lib.chapter_game")(1, "attic")
saves.refuse_writes(true)
key("t")
saves.told("hint_game_not_saved")
saves.to_menu("leave_not_saved")
click(110, 282)
tick_until(function() return top_modal() == "thegame" end, 400, "New game")
saves.noticed("hint_game_not_saved")
demo.wait_active("living_room")
demo.close_hints()
saves.refuse_writes(false)
key("t")
saves.told("hint_game_saved")

local document = pref("save", 0)
assert(document == save_document(), "the saves in memory are not the disk's")
local new = document:match('<save [^>]*ind="1" game="(%d+)"')
assert(new, "the new game's quick save: " .. document)
local kept = saves.kept_aside(document)
assert(kept[0] and kept[1], "the older build's saves not kept aside as a game's: " .. document)
local left = kept[0].game
assert(kept[1].game == left and left ~= new, "numbered " .. left .. " and " .. tostring(kept[1].game) .. ", the new game " .. new)
for kind, words in pairs({[0] = "(auto)", [1] = "(quick)"}) do
  local name = string.format("Game %s, %s %s", left, string_table("place_attic"), words)
  assert(kept[kind].name == name, kept[kind].name)
end

saves.back_to_chapter_game(kept[1].name, "attic", left)
