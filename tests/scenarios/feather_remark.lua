-- The feather's remark comes when the player takes the feather up, and only
-- then: not again when a mission completes while the feather is kept (the
-- held items' events are sent again then), here the light of the house.
local demo = require("lib.demo")
local house = require("lib.story_house")
local walk = require("lib.walk")
local pn = require("lib.panel")

demo.start_new_game()
player_only()
demo.close_hints()

-- The coin first, kept, so that the switch completes the light's mission.
click(500, 420)
assert(held() == "coin")
house.read_hint("small", "hint_coin")
pn.store()

walk.to("attic")
click(220, 320) -- the feather
assert(held() == "feather", "the feather taken: " .. tostring(held()))
house.read_hint("autodelete", "hint_feather")

walk.to("hall")
assert(held() == "feather")
pn.store()
walk.to("living_room")

click(115, 240) -- the light
assert(mission("light_the_house") and mission("the_house_is_lit"))
house.read_hint("big", "hint_house_lit")
house.read_hint("autodelete", "hint_find_the_way")
for _ = 1, 120 do
  tick()
  assert(text("hint_text") ~= string_table("hint_feather"), "the feather's remark came again with the light")
end

