-- A game taken up by Continue from an older build's saves (an autosave and
-- a quick save of no game number) has those saves as its own for as long
-- as it plays on, and loading its own saves keeps that so. The first
-- chapter's saves are taken up in the attic with the ring; 't' numbers the
-- quick save as the game's, and 'x' loads it back. Left by "Main menu",
-- the game keeps itself in its autosave in place of the older build's one,
-- as its own, not moving it aside as another game's: Load game lists no
-- "Old game" row, and Continue takes the game up in the attic with the
-- ring.

local demo = require("lib.demo")
local saves = require("lib.saves")

require("lib.chapter_game")(1, "attic")
assert(held() == "ring", "the chapter's ring: " .. tostring(held()))

-- 't' numbers the quick save as the game's: 'x' loads a save of its own.
key("t")
tick(2)
local game = save_document():match('<save [^>]*ind="1" game="(%d+)"')
assert(game, "the quick save carries no game number: " .. save_document())
key("x")
assert(select(2, scene()) == 0, "x loaded nothing: " .. tostring(top_modal()))
demo.wait_active("attic")
assert(held() == "ring", "x: " .. tostring(held()))
demo.close_hints()

saves.to_menu()
local rows = saves.listed()
for _, name in ipairs(rows) do
  assert(name:find(string_table("save_earlier_game"), 1, true) ~= 1,
         "the older build's save kept aside: " .. table.concat(rows, "|"))
end
demo.click_on("btn_Cancel")
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")
local document = save_document()
assert(document:find('<save [^>]*ind="0" game="' .. game .. '"'), "slot 0 is not the game's autosave: " .. document)
for save in document:gmatch("<save [^>]*>") do
  local slot = tonumber(save:match(' ind="(%d+)"'))
  assert(slot, "a save in no slot: " .. save)
  assert(slot < 2 or save:find(' game="%d+"'), "a save of no game in a row: " .. save)
end

saves.continue()
demo.wait_active("attic")
assert(held() == "ring", "Continue: " .. tostring(held()))
