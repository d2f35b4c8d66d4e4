-- A quick save pressed while a journey's worlds are up is refused in a
-- word the player can read: it waits while the journey's pictures cover
-- the screen, then shows over the world arrived in, for a notice's full
-- time, on its own plate with nothing drawn over it.

local sm = require("lib.story_magic")

require("lib.chapter_game")(6, "lab")

local words = string_table("hint_quick_save_moved_on")
local function told() return window("popup") == "shown" and text("popup_text") == words end

-- The contrast of two colours as the words test measures it (WCAG).
local function luminance(r, g, b)
  local function channel(c)
    c = c / 255
    return c <= 0.03928 and c / 12.92 or ((c + 0.055) / 1.055) ^ 2.4
  end
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)
end
local function contrast(a, b)
  local la, lb = luminance(unpack(a)), luminance(unpack(b))
  return (math.max(la, lb) + 0.05) / (math.min(la, lb) + 0.05)
end

sm.cast("through_space")
tick_until(function() return navigator() == 8 end, 400, "the worlds to choose from")
key("t")
tick(5)
click(580, 520)
local ticks = 0
while navigator() ~= nil do
  assert(not told(), "said under the journey's picture, in its state " .. navigator())
  assert(ticks < 600, "no arrival")
  tick(1)
  ticks = ticks + 1
end
tick_until(told, 5, "the refusal once the world has come")

-- The band of the popup's plate above the words: what lies under them.
local px, py = window_rect("popup")
local _, ty = window_rect("popup_text")
local light = {250, 236, 200}
for y = py + 3, ty - 1 do
  for x = px + 20, px + 280, 20 do
    local r, g, b = pixel(x, y)
    local c = contrast(light, {r, g, b})
    assert(c >= 4.5, string.format("%.2f:1 at (%d, %d) under the words", c, x, y))
  end
end

-- Up as long as any notice (120 ticks), though the journey's fade alone
-- outlasts that.
tick(110)
assert(told(), "gone before its time")
tick(20)
assert(window("popup") ~= "shown", "still up: " .. tostring(text("popup_text")))
