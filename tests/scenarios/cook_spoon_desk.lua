-- The burnt spoon a lost kitchen gave, put down on the study's desk, is
-- still the player's: the kitchen lost again gives no second one. The one
-- spoon stays on the desk through a quick save and a quick load, with one
-- record, and nothing is reported.

local demo = require("lib.demo")
local kitchen = require("lib.kitchen")
local nursery = require("lib.nursery")

local function lose_the_kitchen()
  nursery.go_to_kitchen()
  nursery.close_cook_tutorial()
  drawing(false)
  kitchen.run_until(3600)
  drawing(true)
  demo.wait_active("nursery")
end

demo.start_new_game()
player_only()
nursery.go_to_nursery()
lose_the_kitchen()
assert(held() == "burnt_spoon", "the lost game's spoon: " .. tostring(held()))

click(60, 300) -- the nursery's door to the study
demo.wait_active("study")
click(400, 200)
assert(held() == nil and registry("burnt_spoon") == 4, "the spoon put on the desk")
click(485, 250)
demo.wait_active("nursery")

lose_the_kitchen()
assert(flag("cook_lost") == "true")
assert(held() == nil, "a second burnt spoon: " .. tostring(held()))

local function spoons(document)
  local n = 0
  for _ in document:gmatch("<burnt_spoon[ />]") do n = n + 1 end
  return n
end
click(60, 300)
demo.wait_active("study")
key("t")
local saved = save_document()
local desk = saved:match("<study_desk>.-</study_desk>") or ""
local x, y = desk:match('<burnt_spoon x="(%-?%d+)" y="(%-?%d+)"/>')
assert(x, "the spoon still lies on the desk: " .. desk)
-- One in the items registry, one on the desk.
assert(spoons(saved) == 2, spoons(saved) .. " spoon records")
key("x")
demo.wait_active("study")
assert(held() == nil and registry("burnt_spoon") == 4)
click(tonumber(x) + 20, tonumber(y) + 20)
assert(held() == "burnt_spoon", "the one spoon taken back from the desk")
assert(reports() == 0, reports() .. " report line(s)")
