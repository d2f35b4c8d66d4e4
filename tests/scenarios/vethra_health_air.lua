-- The health magic on the Vethra never takes air away. Cast with most of
-- the minute left it has nothing to give: the air goes on as it was, and
-- the player is told that nothing needed healing once its picture has
-- passed (the cast is spent, as every cast that goes ahead is). Cast once
-- less than its half minute is left, it gives the half minute back and
-- says so.

local sm = require("lib.story_magic")

require("lib.chapter_game")(6, "lab")
sm.journey("through_space", {"vethra"}, 580)
sm.hint(string_table("hint_vethra_no_air"))

local before = timers().vethra.left
sm.cast("health")
tick(1)
local air = timers().vethra
assert(air.state == 0 and air.left <= before and air.left > before - 1000, "the air as it was: " .. air.left)
sm.settle()
tick(1)
assert(window("popup") == "shown" and text("popup_text") == string_table("hint_health_nothing"),
       "told: " .. tostring(text("popup_text")))
assert(window("hint") == nil, "no helped words for air not given")

drawing(false)
sm.hint(string_table("hint_vethra_air_low"), 3000)
drawing(true)
assert(timers().vethra.left < 30000)
sm.cast("health")
assert(timers().vethra.left == 30000, "half a minute of air: " .. timers().vethra.left)
sm.hint(string_table("hint_air_helped"))
