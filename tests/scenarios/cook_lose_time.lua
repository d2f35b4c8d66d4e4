-- The kitchen game lost on time. The hurry hint is queued at running tick
-- 600 and shows on the next. The cook book open for 100 ticks stops the
-- clock. On the tick the running time reaches 3600 the game is lost: the
-- burnt spoon in the hand, "cook_lost" set, back to the nursery. The
-- kitchen's game is dealt again at the next visit, as often as it is lost,
-- with the burnt spoon given only once, and with everything a lost game
-- used up back in its place: a salad made before the second loss is made
-- again at the third deal.

local demo = require("lib.demo")
local kitchen = require("lib.kitchen")
local nursery = require("lib.nursery")
kitchen.enter(true)

kitchen.run_until(599)
tick(1)
assert(minigame().time == 600 and window("hint") ~= "shown")
tick(1)
assert(window("hint") == "shown", "the hurry hint")
assert(minigame().time == 600, "the hint holds the clock")
kitchen.close_hint()

local time = minigame().time
demo.click_on("cook_book_button")
assert(window("cook_book") == "shown")
tick(100)
assert(minigame().time == time, "the open book holds the clock")
click(400, 300, "right")
tick(1)
assert(minigame().time == time + 1)

kitchen.run_until(3599)
assert(minigame().finished == 0 and flag("cook_lost") == "null")
tick(1)
local m = minigame()
assert(m.time == 3600 and m.finished == 1, m.time)
assert(held() == "burnt_spoon" and flag("cook_lost") == "true", tostring(held()))
demo.wait_active("nursery")
assert(flag("cook_won") == "null")
require("lib.panel").store()
for visit = 2, 3 do
  nursery.go_to_kitchen()
  assert(minigame() ~= nil and minigame().time == 0, visit .. ": the game dealt again")
  nursery.close_cook_tutorial()
  assert(kitchen.stage("salad_plate") ~= 2, visit .. ": an empty plate")
  kitchen.salad()
  assert(kitchen.stage("salad_plate") == 2, visit .. ": the salad served")
  if visit == 2 then
    kitchen.run_until(3600)
    demo.wait_active("nursery")
    assert(held() == nil, "a second burnt spoon: " .. tostring(held()))
  end
end
assert(reports() == 0, reports() .. " report line(s)")
