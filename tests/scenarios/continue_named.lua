-- Continue takes up a game whose only save is one the player named. With
-- autosaves off in the title's options, a new game: the lamp, then Escape,
-- Save game, "Mine", Enter; Main menu, Yes. Continue brings the game back
-- with the lamp in hand, from "Mine".

local demo = require("lib.demo")
local saves = require("lib.saves")

saves.title_autosave_off()
saves.new_game_with_lamp()

key("escape")
demo.click_on("btn_Save")
assert(top_modal() == "save", tostring(top_modal()))
type_text("Mine")
key("enter")
tick(1)
assert(window("save") == nil, "the save window stays")
local document = save_document()
assert(document:find('<save save_name="Mine"', 1, true), document)
assert(not document:find('ind="0"', 1, true) and not document:find('ind="1"', 1, true),
       "an autosave or quick save was made: " .. document)

demo.click_on("btn_MainMenu")
tick(1)
assert(top_modal() == "yesnobox", tostring(top_modal()))
demo.click_on("yes")
saves.at_title()

saves.continue()
demo.wait_active("living_room")
assert(held() == "lamp", "Continue did not bring \"Mine\" back: " .. tostring(held()))
