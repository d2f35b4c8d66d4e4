-- The attic is a room like the others, played as a player from a new game:
-- the pointer shows boots over the skylight and the hatch and the hand over
-- the ring, its middle too; the ring once taken is drawn on the pointer and then in the
-- bag's cell it is put in; the panel's down arrow leads back to the hall.

local demo = require("lib.demo")
local walk = require("lib.walk")
local pn = require("lib.panel")

-- Whether some pixel of the box (x0, y0)-(x1, y1) of the last frame shows
-- the ring's gold (#e0c050).
local function ring_seen(x0, y0, x1, y1)
  for y = y0, y1 do
    for x = x0, x1 do
      local r, g, b = pixel(x, y)
      if math.abs(r - 0xe0) + math.abs(g - 0xc0) + math.abs(b - 0x50) < 24 then return true end
    end
  end
  return false
end

-- The pointer's look over a point of the scene.
local function look(x, y)
  move(x, y)
  tick(2)
  return (pointer())
end

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("attic")
demo.close_hints()
assert(panel().kind == 0, "the attic shows the room's panel: kind " .. panel().kind)

for _, way in ipairs({{"the skylight", 80, 60}, {"the hatch", 400, 470}}) do
  assert(look(way[2], way[3]) == "stBoots", way[1] .. ": " .. tostring(pointer()))
end
-- The ring's band and its middle, the hole a player points at as readily.
for _, at in ipairs({{"the ring's band", 568, 440}, {"the ring's middle", 580, 440},
  {"the ring's middle, off the centre", 586, 446}}) do
  assert(look(at[2], at[3]) == "stBeforeGetItem", at[1] .. ": " .. tostring(pointer()))
end
assert(look(400, 200) == "stNormal", "the bare wall: " .. tostring(pointer()))

click(568, 440) -- the ring's band
assert(held() == "ring")
demo.close_hints()
move(300, 200)
tick(2)
assert(pointer() == "stItem", tostring(pointer()))
assert(ring_seen(240, 140, 360, 260), "the ring is drawn at the pointer")

local j = pn.store()
move(400, 200)
tick(2)
local x = pn.cell(j)
assert(ring_seen(x - 32, 518, x + 32, 582), "the ring is drawn in its cell")

pn.click("passage_bottom")
demo.wait_active("hall")
