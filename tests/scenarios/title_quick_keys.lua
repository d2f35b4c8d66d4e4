-- The quick keys on the title answer in words that are true: 't' says there
-- is no game being played to save; 'x' with no quick save says there is
-- none, and once an earlier game's quick save waits in Load game, that the
-- last game has none and the other saves are there. A key pressed twice
-- before its word shows is answered once.

local demo = require("lib.demo")
local saves = require("lib.saves")

-- The word of `key` shown over the title, then closed as a player closes it.
local function told(key)
  tick_until(function() return window("notice") == "shown" end, 10, "the title's word")
  assert(text("notice_text") == string_table(key), "told: " .. tostring(text("notice_text")))
  demo.click_on("notice_ok")
  tick(2)
  assert(top_modal() == "mainmenu", "a second word: " .. tostring(text("notice_text")))
end

demo.enter_name()
tick(10)
key("t")
key("t")
told("notice_no_game_to_save")
key("x")
key("x")
told("notice_no_quick_save")

-- Game A quick-saves; game B starts and is left at once.
saves.new_game_with_lamp()
key("t")
tick(2)
saves.to_menu()
click(110, 282) -- New game
tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
demo.wait_active("living_room")
saves.to_menu()

key("x")
told("notice_no_quick_save_listed")
assert(top_modal() == "mainmenu" and scene() == nil, "x started a game")
key("t")
told("notice_no_game_to_save")
assert(saves.aside_row(saves.listed(), "place_living_room"), "A's quick save is not in Load game")
