-- A load into the plants game shows the plan as it was saved: with the plan
-- shown and the mint stored, a quick save and a quick load bring the plan
-- back with the mint's icon (a green tick) full at once, the others empty.

local demo = require("lib.demo")
local walk = require("lib.walk")
local pn = require("lib.panel")
local plants = require("lib.plants")

demo.start_new_game()
player_only()
walk.to("herb_garden")
click(620, 460)
assert(held() == "herb_plan", tostring(held()))
pn.store()
walk.to("herb_garden_plants")
plants.close_tutorial()
plants.show_plan()
plants.store("mint", 0)

-- The tick over the mint's place on the plan (see plants_plan).
local function ticked() 
  local r, g, b = pixel(255 + 37, 135 + 47)
  return r == 32 and g == 112 and b == 32
end
tick_until(function() return plants.alpha("mint") == 1 end, 200, "the mint's icon")
tick(1)
assert(ticked(), "the mint ticked before the save")

key("t")
tick(1)
key("x")
tick(1)
demo.wait_active("herb_garden_plants")
assert(panel().plants.items[1] == "mint", "the mint stored again")
assert(plants.alpha("mint") == 1, "the mint's icon at " .. plants.alpha("mint"))
assert(plants.alpha("sage") == 0 and plants.alpha("fern") == 0)
assert(ticked(), "the mint's tick is not seen")
