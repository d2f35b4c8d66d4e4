-- The keys a player's hands expect over the game's windows. Escape over
-- the Escape menu goes back to the game, as "Back to the game" does; over a
-- window opened from the menu (Save, Load, Options, Help) it does what that
-- window's Cancel or close does, and the menu is there again; over the
-- quit question it answers No, over a game's lesson OK. It never goes on
-- to the game beneath, which would open the menu again. Enter in the save
-- window's name field saves as OK does.

local demo = require("lib.demo")
local walk = require("lib.walk")

demo.start_new_game()
player_only()
demo.close_hints()

local function paused() return select(4, scene()) end
local function stays(modal, what)
  tick(20)
  assert(top_modal() == modal, what .. ": " .. tostring(top_modal()))
end

key("escape")
assert(top_modal() == "localmenu" and paused(), "the menu")
key("escape")
stays("thegame", "Escape over the menu")
assert(not paused(), "the scene still paused after the menu")

key("escape")
for _, opened in ipairs({{"btn_Save", "save"}, {"btn_Load", "load"}, {"btn_Options", "optionsmenu"},
                         {"btn_Help", "tutorialmenu"}}) do
  demo.click_on(opened[1])
  tick_until(function() return top_modal() == opened[2] end, 20, opened[2])
  tick(30)
  key("escape")
  tick_until(function() return top_modal() == "localmenu" end, 100, "the menu again over " .. opened[2])
  stays("localmenu", "Escape over " .. opened[2])
end

-- Enter in the save window: saved under the typed name, as OK saves.
demo.click_on("btn_Save")
assert(top_modal() == "save")
type_text("Kept")
key("enter")
assert(top_modal() == "localmenu", "Enter did not save: " .. tostring(top_modal()))
assert(save_document():find('save_name="Kept"', 1, true), "no save named Kept")
key("escape")
stays("thegame", "Escape over the menu, after a save")

-- The window's close button, a close request's question: Escape says No.
close_request()
tick_until(function() return top_modal() == "yesnobox" end, 20, "the quit question")
key("escape")
stays("thegame", "Escape over the quit question")
assert(not ended(), "Escape quit the game")
tick(5)
assert(not paused(), "the scene still paused after the quit question")

-- A game's lesson: Escape is its OK, and the game plays on.
walk.to("range")
tick_until(function() return top_modal() == "tutorial_shooter" end, 100, "the range's lesson")
key("escape")
stays("thegame", "Escape over the range's lesson")
tick(5)
assert(not paused(), "the range still paused after its lesson")
