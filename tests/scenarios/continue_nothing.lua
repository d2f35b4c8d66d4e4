-- "Continue" with no save at all (autosaves off, nothing saved by hand):
-- the title stays (its panel does not slide out, no entry slide shows) and a
-- notice says there is no game to continue.
local demo = require("lib.demo")
local saves = require("lib.saves")

-- A new game saves itself at its start unless autosaves are off.
saves.title_autosave_off()
demo.start_new_game()
demo.close_hints()
key("escape")
click(400, 342) -- Main menu
tick(1)
-- With autosaves off nothing keeps the game as it is left: asked first.
assert(top_modal() == "yesnobox", tostring(top_modal()))
demo.click_on("yes")
tick(1)
assert(top_modal() == "mainmenu")
tick(20)
local px, py = window_rect("left_panel")

click(110, 342) -- Continue
tick(1)
assert(top_modal() == "notice", "no notice: " .. tostring(top_modal()))
assert(text("notice_text"):find("no game to continue", 1, true), text("notice_text"))
tick(100)
local x, y = window_rect("left_panel")
assert(x == px and y == py, "the title's panel slid to " .. x .. ", " .. y)
assert(top_modal() == "notice" and window("thegame") == nil, "a game was started")
demo.click_on("notice_ok")
tick(1)
assert(top_modal() == "mainmenu", tostring(top_modal()))

