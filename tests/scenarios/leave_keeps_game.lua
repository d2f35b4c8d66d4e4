-- Nothing played is lost by leaving. A player takes the lamp and walks to
-- the hall, where no mission saves: "Main menu", then Continue, brings them
-- back there with the lamp in hand, as it was when they left (the game
-- saves itself as it is left). With autosaves turned off the game asks
-- first, saying what is lost; "No" stays, "Yes" leaves, and Continue then
-- brings the game back as it was last kept. Quitting from play through the
-- quit box keeps the game the same way.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local sections, same, quick_save, toggle_autosave = saves.sections, saves.same, saves.quick_save,
  saves.toggle_autosave
local function to_menu()
  key("escape")
  assert(top_modal() == "localmenu", tostring(top_modal()))
  demo.click_on("btn_MainMenu")
end
local function continue()
  saves.at_title()
  saves.continue()
end

saves.new_game_with_lamp()
walk.to("hall")
assert(held() == "lamp", "the lamp is still in hand")
local left = quick_save()

to_menu()
continue()
demo.wait_active("hall")
assert(held() == "lamp", "Continue gave back " .. tostring(held()) .. " in the hand")
same(left, quick_save(), "after Continue")

-- Autosaves off: leaving asks, and "No" stays in the menu.
toggle_autosave()
assert(pref("autosaveoff", 0) == "1")
walk.to("living_room")
to_menu()
assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
assert(text("leave_question") == string_table("leave_autosave_off"), tostring(text("leave_question")))
demo.click_on("no")
tick(1)
assert(top_modal() == "localmenu", "No left the game: " .. tostring(top_modal()))
demo.click_on("btn_MainMenu")
assert(top_modal() == "yesnobox")
demo.click_on("yes")
continue()
demo.wait_active("hall")
assert(held() == "lamp")
same(left, quick_save(), "after leaving with autosaves off")

-- Autosaves on again: the game quit through the quit box from the living
-- room is kept for the next start.
toggle_autosave()
assert(pref("autosaveoff", 0) == "0")
walk.to("living_room")
local quit = quick_save()
close_request()
assert(top_modal() == "yesnobox")
click(330, 335) -- Yes
assert(ended(), "the game has ended")
same(quit, sections(pref("save", 0), "Autosave"), "in the autosave left by quitting")
