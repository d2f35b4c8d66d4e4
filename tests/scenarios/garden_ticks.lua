-- The garden's page is open from a new game, and each of its lines is
-- ticked as soon as what it names is done, in any order: here the shears
-- are taken and the workshop's rope cut before the study's apple, the cut
-- rope is put down on the study's desk, and only then is the apple taken
-- and the rope taken back. Both lines are ticked.

local demo = require("lib.demo")
local walk = require("lib.walk")
local bk = require("lib.book")
local pn = require("lib.panel")
local ws = require("lib.workshop")

local ticked = bk.ticked
-- The garden's page is the right one of spread 2.
local SHEARS_TICK = {434, 378}
local ROPE_TICK = {434, 408}

demo.start_new_game()
player_only()
demo.close_hints()

walk.to("study")
click(680, 470) -- the shears, with the apple left on the floor
assert(held() == "shears")
pn.store()
assert(task("take_the_shears"), "the shears count without the apple")

walk.to("workshop")
ws.click("chest_closed")
tick(10)
ws.click("rope")
assert(held() == "rope")
pn.click_cell(pn.show(pn.find("shears"))) -- the rope on the shears: cut
assert(held() == "rope_cut", tostring(held()))
assert(task("cut_it"), "the cut counts without the apple")

-- Put down on the study's desk, the apple taken, the rope taken back.
walk.to("study")
click(300, 380)
assert(held() == nil, "the cut rope on the desk: " .. tostring(held()))
click(620, 470) -- the apple
assert(held() == "apple" and mission("the_study_apple"))
pn.store()
demo.close_hints()
tick_until(function() return not select(4, scene()) end, 300, "the study playing again")
click(300, 380)
assert(held() == "rope_cut", "the cut rope taken back: " .. tostring(held()))
pn.store()

walk.to("living_room")
bk.open()
bk.settle()
while book().cur ~= 2 do
  bk.click(bk.RIGHT)
  bk.settle()
end
tick(1)
assert(ticked(SHEARS_TICK[1], SHEARS_TICK[2]), "the shears are ticked")
assert(ticked(ROPE_TICK[1], ROPE_TICK[2]), "the rope is ticked")
bk.click(bk.CLOSE)
demo.wait_active("living_room")
assert(reports() == 0, reports() .. " report line(s)")
