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

walk.to("the_end")
demo.wait_active("the_end")
assert(indicators().poison.total == 0, "no edge over the end screen")
walk.to("living_room")
demo.wait_active("living_room")
local poison, edge = timers().poison, indicators().poison
assert(poison.state == 0, "the poison runs on")
assert(edge.total > 0, "its edge is back: total " .. edge.total)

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
