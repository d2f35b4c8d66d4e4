-- A game taken up by Continue from an older build's saves (an autosave and
-- a quick save of no game number) has those saves as its own, in this
-- window and every one after it. The first chapter's saves are taken up in
-- the attic with the ring, and 'x' loads its quick save as it stands. Left
-- by "Main menu", the game keeps itself in its autosave, and that write
-- numbers the quick save as the game's too: Load game lists no "Old game"
-- row, and both slots carry the game's number. Continue takes the game up
-- in the attic with the ring; 'x' there loads the quick save kept a minute
-- ago, and 't' writes over it, keeping nothing aside.

local demo = require("lib.demo")
local saves = require("lib.saves")

local function no_old_game(rows, what)
  for _, name in ipairs(rows) do
    assert(name:find(string_table("save_earlier_game"), 1, true) ~= 1,
           what .. ": the older build's save kept aside: " .. table.concat(rows, "|"))
  end
end

local function x_loads_the_quick_save(what)
  key("x")
  assert(select(2, scene()) == 0, what .. ": x loaded nothing: " .. tostring(top_modal()))
  demo.wait_active("attic")
  assert(held() == "ring", what .. ": " .. tostring(held()))
  demo.close_hints()
end

require("lib.chapter_game")(1, "attic")
assert(held() == "ring", "the chapter's ring: " .. tostring(held()))
x_loads_the_quick_save("the older build's quick save")

saves.to_menu()
no_old_game(saves.listed(), "Main menu")
demo.click_on("btn_Cancel")
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")
local document = save_document()
local game = document:match('<save [^>]*ind="0" game="(%d+)"')
assert(game, "slot 0 is not the game's autosave: " .. document)
assert(document:find('<save [^>]*ind="1" game="' .. game .. '"'), "the quick save is not numbered: " .. document)
assert(pref("save", 0) == document, "the numbers did not reach the disk")
for save in document:gmatch("<save [^>]*>") do
  local slot = tonumber(save:match(' ind="(%d+)"'))
  assert(slot, "a save in no slot: " .. save)
  assert(save:find(' game="%d+"'), "a save of no game: " .. save)
end

saves.continue()
demo.wait_active("attic")
assert(held() == "ring", "Continue: " .. tostring(held()))
demo.close_hints()
x_loads_the_quick_save("after Continue")
key("t")
tick(2)
local rows = {}
for name in saves.listed_in_play():gmatch("[^|]+") do rows[#rows + 1] = name end
no_old_game(rows, "t after Continue")
assert(save_document():find('<save [^>]*ind="1" game="' .. game .. '"'), "t: " .. save_document())
