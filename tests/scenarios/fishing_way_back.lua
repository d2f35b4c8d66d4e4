-- The way back from the fished-out water shows, played as a player from a
-- new game: once the key fish is landed, the water seen from the pier's end
-- has its planks drawn over a good square above the panel, and the panel's
-- down arrow leads back to the pier as the planks do.

local demo = require("lib.demo")
local walk = require("lib.walk")
local fishing = require("lib.fishing")
local pn = require("lib.panel")

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("pier_fishing")
drawing(false)
assert(fishing.until_key(), "no key fish")
drawing(true)
fishing.done()
demo.wait_active("pier")
demo.close_hints()
walk.to("pier_fishing")
assert(minigame() == nil, "no fishing after the win")
assert(panel().passages.bottom, "the down arrow is live")

-- The planks' brown (the water is blue) over 60 by 60 px above the strip.
move(700, 100)
tick(2)
for y = 440, 499, 6 do
  for x = 370, 429, 6 do
    local r, g, b = pixel(x, y)
    assert(r > b, string.format("water, not planks, at %d,%d: %d,%d,%d", x, y, r, g, b))
  end
end
move(400, 470)
tick(2)
assert(pointer() == "stBoots", "the planks: " .. tostring(pointer()))

pn.click("passage_bottom")
demo.wait_active("pier")
