-- The switch lights the living room and nothing else: the hall looks the
-- same with the light on or off. The word that follows the light and the
-- coin says just that; here the light is off again as it comes, so it must
-- not speak of the light being on either.

local demo = require("lib.demo")
local walk = require("lib.walk")
local house = require("lib.story_house")

-- A few points of the hall's picture, as one string.
local function hall_look()
  local out = {}
  for _, p in ipairs({{400, 200}, {600, 300}, {200, 420}, {400, 560}}) do
    local r, g, b = pixel(p[1], p[2])
    out[#out + 1] = r .. "," .. g .. "," .. b
  end
  return table.concat(out, " ")
end

demo.start_new_game()
player_only()
demo.close_hints()

walk.to("hall")
move(400, 100)
tick(2)
local dark = hall_look()
walk.to("living_room")
click(115, 240) -- the light on
tick(1)
assert(select(3, scene()) == 1, "the living room lit")
walk.to("hall")
move(400, 100)
tick(2)
assert(hall_look() == dark, "the hall changed with the light: " .. hall_look() .. " / " .. dark)

walk.to("living_room")
click(115, 240) -- and off again
tick(1)
assert(select(3, scene()) == 0, "dark again")
click(500, 420) -- the coin
house.read_hint("big", "hint_house_lit")
tick_until(function() return window("hint") == "shown" end, 20, "the word after the light")
local words = text("hint_text")
assert(words == string_table("hint_find_the_way"), tostring(words))
assert(select(3, scene()) == 0, "the room dark as the word comes")
assert(words:find("this room", 1, true), "the word says what the light does: " .. words)
assert(not words:lower():find("light on", 1, true), "the word calls the light on: " .. words)
