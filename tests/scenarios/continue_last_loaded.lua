-- Continue takes up the game started or loaded last, and so does 'x': with
-- autosaves off, game A saves "A hall" and game B "B study", each left for
-- the title. A loaded from the title's Load game, or from the Escape menu
-- while B plays (after B's quick save, too), is the game Continue brings
-- back, in the hall, and 'x' on the title says A has no quick save. A new
-- game left unsaved is the one Continue speaks of: it has no save, and
-- Load game holds the others.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

-- Escape, Save game, `name`, Enter.
local function save_as(name)
  key("escape")
  demo.click_on("btn_Save")
  tick(10)
  assert(top_modal() == "save", tostring(top_modal()))
  type_text(name)
  key("enter")
  tick(2)
  assert(save_document():find('save_name="' .. name .. '"', 1, true), name .. " not saved")
  demo.click_on("btn_Resume")
  tick(2)
end

-- Escape, Main menu, and Yes to leaving what was not saved.
local function leave()
  key("escape")
  demo.click_on("btn_MainMenu")
  tick(1)
  assert(top_modal() == "yesnobox", tostring(top_modal()))
  demo.click_on("yes")
  saves.at_title()
end

-- `name` chosen twice in the open load window.
local function load_named(name)
  for i = 0, 4 do
    if text("load" .. i) == name then
      demo.click_on("load" .. i)
      demo.click_on("load" .. i)
      return
    end
  end
  error(name .. " is not listed", 2)
end

-- `name` loaded from the title's Load game, until it plays in `scene`.
local function from_title(name, scene)
  saves.listed()
  load_named(name)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
  demo.wait_active(scene)
end

-- "A hall" loaded from the Escape menu's Load game, the question about
-- what leaving loses answered Yes.
local function a_from_escape_menu()
  key("escape")
  saves.listed("load")
  load_named("A hall")
  assert(top_modal() == "yesnobox", tostring(top_modal()))
  demo.click_on("yes")
  demo.wait_active("hall")
end

-- New game, until it plays with the hints closed.
local function new_game()
  saves.new_game()
  demo.close_hints()
end

saves.title_autosave_off()
new_game()
player_only()
walk.to("hall")
save_as("A hall")
leave()
new_game()
walk.to("study")
save_as("B study")
leave()

-- A from the title's Load game.
from_title("A hall", "hall")
leave()
saves.continue()
demo.wait_active("hall")

-- B from the title, then A from the Escape menu.
leave()
from_title("B study", "study")
a_from_escape_menu()
leave()
saves.continue()
demo.wait_active("hall")

-- B quick-saves before A is loaded: its quick save is B's, kept aside.
leave()
from_title("B study", "study")
key("t")
tick(2)
a_from_escape_menu()
leave()
key("x")
tick(2)
assert(top_modal() == "notice", "x says nothing: " .. tostring(top_modal()))
assert(text("notice_text") == string_table("notice_no_quick_save_listed"), tostring(text("notice_text")))
demo.click_on("notice_ok")
tick(2)
saves.continue()
demo.wait_active("hall")

-- A new game left unsaved: Continue speaks of it, and starts nothing.
leave()
new_game()
leave()
click(110, 342) -- Continue
tick(2)
assert(top_modal() == "notice", "Continue says nothing: " .. tostring(top_modal()))
assert(text("notice_text") == string_table("notice_last_game_unsaved"), tostring(text("notice_text")))
demo.click_on("notice_ok")
tick(30)
assert(top_modal() == "mainmenu" and scene() == nil, "a game started: " .. tostring(top_modal()))
