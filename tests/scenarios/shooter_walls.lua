-- A range with thirty walls looks exactly as the range.png plaster it
-- stands on, wall or no wall; each wall still takes a shot that misses, so
-- the shot fills every hole, and the holes show.
local range = require("lib.range")

-- Points on the plaster clear of the bottles, the lamp, the shelf and the
-- drink's haze (it swells to 120..680 by 90..510 about the middle).
local plaster = {{60, 60}, {760, 200}, {40, 300}}
local function bare(x, y)
  local r, g, b = pixel(x, y)
  return r == 184 and g == 168 and b == 136, string.format("%d,%d,%d at %d,%d", r, g, b, x, y)
end

range.enter()
move(400, 250)
tick(2)
for _, at in ipairs(plaster) do assert(bare(at[1], at[2])) end

local before = #sounds()
range.shoot(60, 380)
local game = minigame()
assert(game.hc == 6, "each wall under the shot takes a hole while any is left: " .. tostring(game.hc))
assert(range.sounds_since(before)[range.ricochet], "the ricochet")
move(400, 250)
tick(2)
for i = 1, 6 do
  local hole = game.holes[i]
  assert(hole.s == "hole1", "hole " .. i .. ": " .. tostring(hole.s))
  local r, g, b = pixel(math.floor(hole.x), math.floor(hole.y))
  assert(r == 0 and g == 0 and b == 0, string.format("hole %d shows: %d,%d,%d", i, r, g, b))
end
for _, at in ipairs(plaster) do assert(bare(at[1], at[2])) end
