-- A quick key pressed where the game cannot make it now (the title with no
-- quick save, the Escape menu, a game's lesson) is never dropped in
-- silence: over the game it is made once play goes on; on the title it
-- says there is nothing to load, or takes the place of a start under way.

local demo = require("lib.demo")
local walk = require("lib.walk")

local function quick_save() return save_document():match('<save [^>]*ind="1".-</save>') end
local function told(key)
  return window("popup") == "shown" and text("popup_text") == string_table(key)
end

-- The title, the player new: 'x' says there is no quick save.
demo.enter_name()
tick(10)
key("x")
tick_until(function() return window("notice") == "shown" end, 10, "the title's word")
assert(text("notice_text") == string_table("notice_no_quick_save"), "told: " .. tostring(text("notice_text")))
demo.click_on("notice_ok")
tick(1)
assert(top_modal() == "mainmenu", "the title again")

demo.start_new_game()
player_only()

-- Escape, then 't' under the menu: the menu stays; the save is made once
-- the player goes back to the game, the coin in hand.
click(500, 420) -- the coin, and its word comes up
tick_until(function() return window("hint") == "shown" end, 20, "the coin's word")
click(400, 300)
tick(2)
assert(held() == "coin")
key("escape")
assert(top_modal() == "localmenu", "the menu")
key("t")
tick(50)
assert(top_modal() == "localmenu" and quick_save() == nil, "nothing saved under the menu")
demo.click_on("btn_Resume")
tick_until(function() return told("hint_game_saved") end, 400, "the save pressed under the menu made")
assert(quick_save(), "the quick save stored")

-- The coin put back; 'x' under the menu brings it back once play goes on.
click(400, 200)
assert(held() == nil)
tick(50)
key("escape")
key("x")
tick(20)
assert(held() == nil, "nothing loaded under the menu")
demo.click_on("btn_Resume")
tick_until(function() return held() == "coin" end, 100, "the load pressed under the menu made")
tick_until(function() return not select(4, scene()) end, 100, "the loaded game playing")

-- In the save window letters are the name's, even before its field is
-- clicked: no quick save or load comes of them.
tick_until(function() return window("popup") ~= "shown" end, 200, "the last word gone")
key("escape")
demo.click_on("btn_Save")
assert(top_modal() == "save", "the save window: " .. tostring(top_modal()))
local before = quick_save()
type_text("text")
demo.click_on("btn_Cancel")
demo.click_on("btn_Resume")
for _ = 1, 150 do
  tick(1)
  assert(not told("hint_game_saved") and quick_save() == before, "a quick save made of a name")
end

-- 't' under the range's lesson: made once the lesson is closed.
require("lib.panel").store()
walk.to("range")
tick_until(function() return top_modal() == "tutorial_shooter" end, 100, "the range's lesson")
before = quick_save()
key("t")
tick(20)
assert(quick_save() == before, "nothing saved under the lesson")
demo.click_on("tutorial_shooter_ok")
tick_until(function() return told("hint_game_saved") end, 100, "the save pressed under the lesson made")
assert(quick_save() ~= before and quick_save():find("range"), "the quick save holds the range")
before = quick_save()

-- 't' under the menu, then Main menu: the save is made as the game is
-- left, in the place where it was pressed.
local saves = require("lib.saves")
tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")
key("escape")
key("t")
demo.click_on("btn_MainMenu")
saves.at_title()
assert(window("notice") ~= "shown", "nothing to tell")
assert(quick_save() ~= before and quick_save():find("range"), "the save pressed under the menu made on leaving")
before = quick_save()

-- 'x' under the menu, then Main menu: a load into a game left is never
-- made, and the title says so.
saves.continue()
tick_until(function() return not select(4, scene()) end, 400, "the range plays")
key("escape")
key("x")
demo.click_on("btn_MainMenu")
tick_until(function() return window("notice") == "shown" end, 100, "the title's word")
assert(text("notice_text") == string_table("notice_quick_keys_left"), "told: " .. tostring(text("notice_text")))
assert(quick_save() == before, "the quick save as it was")
demo.click_on("notice_ok")
tick(1)

-- Back on the title, New game clicked: 'x' while its slides play starts
-- from the quick save instead, before anything of a new game is played.
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title")
tick(10)
click(110, 282)
tick(5)
key("x")
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
tick_until(function() return scene() ~= nil and select(2, scene()) == 1 end, 100, "the game playing")
assert(scene() == "range", "the quick save's range: " .. tostring(scene()))
