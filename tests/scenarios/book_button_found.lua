-- Help says the quest book's button is on the panel once the book is found.
-- The book lies on the living room's table from a new game: found there,
-- looked into and closed, it leaves its button on the panel, with no apple
-- taken; the button opens the book again from another room.

local demo = require("lib.demo")
local walk = require("lib.walk")
local bk = require("lib.book")
local pn = require("lib.panel")

demo.start_new_game()
player_only()
demo.close_hints()
assert(not panel().book.shown, "no button before the book is found")

bk.open()
bk.settle()
bk.click(bk.CLOSE)
demo.wait_active("living_room")
assert(mission("the_study_apple") == false, "the apple is not taken")
local book = panel().book
assert(book.state == 1 and book.shown, "the button once the book is found: state " .. book.state)

walk.to("hall")
pn.click("book")
demo.wait_active("basement_quest_book")
bk.settle()
bk.click(bk.CLOSE)
demo.wait_active("hall")
assert(reports() == 0, reports() .. " report line(s)")
