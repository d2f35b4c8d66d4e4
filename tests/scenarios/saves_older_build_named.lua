-- A game taken up by Continue from an older build's saves is numbered on
-- disk by its first write that lands, whichever it is: here a save by name
-- "Mine". Autosaves off, the game left by "Main menu" writes nothing more,
-- yet Continue takes it up as the same game: "Mine" in Load game is its
-- own save, loaded without a question.

local demo = require("lib.demo")
local saves = require("lib.saves")

require("lib.chapter_game")(1, "attic")
key("escape")
demo.click_on("btn_Save")
tick(2)
assert(top_modal() == "save", tostring(top_modal()))
type_text("Mine")
key("enter")
saves.back_to_game()
local document = pref("save", 0)
local game = document:match('<save save_name="Mine" ind="%d+" game="(%d+)"')
assert(game, "Mine is not saved: " .. document)
for slot = 0, 1 do
  assert(document:find('<save [^>]*ind="' .. slot .. '" game="' .. game .. '"'),
         "slot " .. slot .. " is not numbered as the game's: " .. document)
end

saves.toggle_autosave()
saves.to_menu("leave_autosave_off")
saves.continue()
demo.wait_active("attic")
assert(held() == "ring", "Continue: " .. tostring(held()))
demo.close_hints()
saves.load_row("Mine")
assert(top_modal() ~= "yesnobox", "Mine is asked about as another game's")
demo.wait_active("attic")
assert(held() == "ring", "Mine: " .. tostring(held()))
