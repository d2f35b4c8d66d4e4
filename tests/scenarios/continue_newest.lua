-- Continue takes the last game up at the save it wrote last, whichever
-- kind. A new game: the lamp, 't'; the lamp put away; the coin, whose task
-- asks for an autosave, and in the same heartbeat Escape, Options, autosaves
-- off, OK, back to the game: the autosave asked for is not written. The
-- hall, then Main menu: the question says what is lost, Yes. Continue
-- brings back the quick save with the lamp in hand, not the new game's
-- start.

local demo = require("lib.demo")
local walk = require("lib.walk")
local panel = require("lib.panel")
local saves = require("lib.saves")

saves.new_game_with_lamp()
key("t")
tick(2)
panel.store()
local start = save_document():match('<save save_name="Autosave" ind="0".-</save>')
assert(start and not start:find("coin_found", 1, true), "the new game's own autosave")

click(500, 420) -- the coin: an autosave asked for
key("escape")   -- handled before the heartbeat that would write it
assert(held() == "coin" and top_modal() == "localmenu", tostring(top_modal()))
demo.click_on("btn_Options")
tick(10)
demo.click_on("autosave")
demo.click_on("btn_Ok")
tick(10)
demo.click_on("btn_Resume")
tick(5)
assert(save_document():match('<save save_name="Autosave" ind="0".-</save>') == start,
       "an autosave written after autosaves were turned off")
assert(text("popup_text") ~= string_table("hint_autosave_complete") or window("popup") ~= "shown",
       "a word of an autosave that was not made")
demo.close_hints()

panel.store()
walk.to("hall")
key("escape")
demo.click_on("btn_MainMenu")
tick(1)
assert(top_modal() == "yesnobox", tostring(top_modal()))
assert(text("leave_question"):find("since you last saved is lost", 1, true), text("leave_question"))
demo.click_on("yes")
saves.at_title()

saves.continue()
demo.wait_active("living_room")
assert(held() == "lamp" and flag("coin_found") ~= "true", "Continue: " .. tostring(held()))
