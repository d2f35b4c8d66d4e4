-- A poison still running when the player climbs out of the skylight too
-- early: the end screen takes its edge away, and on waking the poison is
-- seen again, its edge growing and its warning word shown once it is due,
-- until it runs its course.

local demo = require("lib.demo")
local walk = require("lib.walk")
local pond = require("lib.pond")

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("pond")
demo.close_hints()
pond.click("mushroom")
pond.click("mouth")
assert(timers().poison.state == 0, "poisoned")
local total = indicators().poison.total
assert(total > 0, "the poison's edge")
-- The edge at half, then out through the skylight.
drawing(false)
tick_until(function() return timers().poison.left <= total / 2 end, 1000, "half the poison's time")
drawing(true)
assert(math.abs(indicators().poison.alpha - 0.5) < 0.02, "the edge at half: " .. indicators().poison.alpha)

walk.to("the_end")
demo.wait_active("the_end")
assert(indicators().poison.total == 0, "no edge over the end screen")
walk.to("living_room")
demo.wait_active("living_room")
local poison, edge = timers().poison, indicators().poison
assert(poison.state == 0, "the poison runs on")
-- As it stood before the end screen, not as a poison just eaten.
assert(edge.total == total, string.format("its edge is back: total %d, was %d", edge.total, total))
assert(math.abs(edge.alpha - (1 - poison.left / total)) < 0.01 and edge.alpha >= 0.5,
       string.format("the edge %.3f with %d ms of %d left", edge.alpha, poison.left, total))

drawing(false)
tick_until(function() return timers().poison.left < 9000 end, 1000, "the poison's last seconds")
drawing(true)
edge = indicators().poison
assert(edge.alpha > 0 and edge.text == "indicator_poison_soon",
       string.format("the edge %.2f and its word %s", edge.alpha, tostring(edge.text)))
drawing(false)
tick_until(function()
  if window("hint") == "shown" then click(400, 100) end
  return scene() == "end_poison"
end, 1000, "the poison's end")
drawing(true)
