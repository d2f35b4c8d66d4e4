-- A game taken up by the title's 'x' from an older build's saves (the first
-- chapter's: the attic, the ring; slots 0 and 1 of no game number), beside
-- another game's save "Five", is left for "Five" before any write of its
-- own landed: the leave and the load are one write. That write numbers the
-- older build's quick save as the game's and keeps it aside with its
-- autosave, both by the game's number, and no row is an "Old game". Back in
-- the game by its autosave's row, 'x' loads its quick save in the attic.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")
local story = require("lib.story")

local function fixture(n)
  local f = assert(io.open(story.path(n), "rb"))
  local text = f:read("*a")
  f:close()
  return text
end

-- "Five": the second chapter's quick save (the range, the tin medal), as
-- game 5's save in row 2.
local five = fixture(2):match('<save save_name="Quick save" ind="1">.-</save>')
five = five:gsub('^<save save_name="Quick save" ind="1">', '<save save_name="Five" ind="2" game="5">')
local older = fixture(1):gsub("</save_data>%s*$", function() return five .. "</save_data>" end)
demo.enter_name()
tick(10)
set_save_document(older)
player_only()

key("x")
tick_until(function() return top_modal() == "thegame" end, 400, "x at the title")
demo.wait_active("attic")
assert(held() == "ring", "x took up: " .. tostring(held()))
demo.close_hints()
walk.to("hall")
saves.load_row("Five")
tick(1)
assert(top_modal() ~= "yesnobox", "the leave asked: " .. tostring(text("leave_question")))
demo.wait_active("range")
assert(held() == "tin_medal", "Five did not load: " .. tostring(held()))
demo.close_hints()

-- The game's saves kept aside, by its number.
local document = pref("save", 0)
assert(document == save_document(), "the saves in memory are not the disk's")
local kept = saves.kept_aside(document)
assert(kept[0] and kept[1], "the game's saves not kept aside: " .. document)
local game = kept[0].game
assert(game ~= "5" and kept[1].game == game, "kept aside as two games': " .. kept[0].game .. ", " .. tostring(kept[1].game))
assert(kept[0].name == string.format("Game %s, %s (auto)", game, string_table("place_hall")), kept[0].name)
assert(kept[1].name == string.format("Game %s, %s (quick)", game, string_table("place_attic")), kept[1].name)

-- Back in the game by its autosave's row, Five kept aside in one write;
-- 'x' loads the game's own quick save, brought back with it.
saves.back_to_chapter_game(kept[0].name, "hall", game)
