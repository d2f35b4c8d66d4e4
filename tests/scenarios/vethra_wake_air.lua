-- Woken on the Vethra after its air ran out, the player stands on it
-- without air again, as after any journey there: the air runs from its
-- full time, with the no-air sound and the arrival's words, and goes on
-- running across the map until the player leaves or the stone breathes.

local demo = require("lib.demo")
local sm = require("lib.story_magic")
local walk = require("lib.walk")

require("lib.chapter_game")(6, "lab")
sm.journey("through_space", {"vethra"}, 580)
sm.hint(string_table("hint_vethra_no_air"))
drawing(false) -- a minute of the Vethra's air
sm.hint(string_table("hint_vethra_air_low"), 3000)
tick_until(function() return scene() == "end_vethra_air" end, 1000, "the air run out")
drawing(true)
demo.wait_active("end_vethra_air")
assert(timers().vethra.state == 1, "the air stops at the end")

local heard = #sounds()
walk.to("0_0_0")
local air = timers().vethra
assert(air.state == 0 and air.left > 55000, "woken, the air runs again: " .. air.state .. " " .. air.left)
assert(indicators().vethra.total == 60000, "its rim counts the full minute")
local no_air = false
for i = heard + 1, #sounds() do no_air = no_air or sounds()[i] == "sounds/no_air.wav" end
assert(no_air, "the player hears there is no air")
sm.hint(string_table("hint_vethra_no_air"))

sm.across("0_1_1")
local across = timers().vethra
assert(across.state == 0 and across.left < air.left, "across the map the air runs on: " .. across.left)
