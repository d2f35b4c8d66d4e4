-- Enter over a window whose one button is its OK is that OK: the title's
-- word for 't', a game's lesson. Over a question (Yes and No) or a menu it
-- does nothing, and in play it opens nothing.

local demo = require("lib.demo")
local walk = require("lib.walk")

local function stays(modal, what)
  tick(20)
  assert(top_modal() == modal, what .. ": " .. tostring(top_modal()))
end

demo.enter_name()
tick(10)
key("t")
tick_until(function() return window("notice") == "shown" end, 10, "the title's word")
key("enter")
stays("mainmenu", "Enter over the title's word")
assert(window("notice") == nil, "the word is still there")

demo.start_new_game()
player_only()
demo.close_hints()
local function paused() return select(4, scene()) end

key("enter")
stays("thegame", "Enter in play")
assert(not paused(), "Enter in play held the scene")

key("escape")
assert(top_modal() == "localmenu")
key("enter")
stays("localmenu", "Enter over the menu")
key("escape")
stays("thegame", "Escape over the menu")

close_request()
tick_until(function() return top_modal() == "yesnobox" end, 20, "the quit question")
key("enter")
stays("yesnobox", "Enter over the quit question")
assert(not ended(), "Enter quit the game")
key("escape")
stays("thegame", "Escape over the quit question")

walk.to("range")
tick_until(function() return top_modal() == "tutorial_shooter" end, 100, "the range's lesson")
key("enter")
stays("thegame", "Enter over the range's lesson")
tick(5)
assert(not paused(), "the range still paused after its lesson")
