-- A caption near the panel is drawn above the pointer, clear of the panel,
-- where it can be read: the pond's cloth reaches down to the panel's edge.
local demo = require("lib.demo")
local walk = require("lib.walk")

local END = "64,40,16" -- the colour of the caption frame's ends

local function colour(x, y)
  local r, g, b = pixel(x, y)
  return string.format("%d,%d,%d", r, g, b)
end

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("pond")
demo.close_hints()

-- Beside the pointer at the cloth's lowest rows above the panel.
local ax, ay = 660, 495
move(ax, ay)
tick(11)
assert(colour(ax + 31, ay - 24) == END and colour(ax + 31, ay - 1) == END,
       "the caption's frame ends on the pointer's row: " .. colour(ax + 31, ay - 1))
for y = ay, 520 do
  assert(colour(ax + 31, y) ~= END, "the caption's frame reaches over the panel at y " .. y)
end
