-- "Game saved automatically" comes with the light's words: the popup and
-- the self-closing hint shown together must not cover one another.
local demo = require("lib.demo")
local house = require("lib.story_house")
demo.start_new_game()
player_only()
click(500, 420) -- the coin
house.read_hint("small", "hint_coin")
click(115, 240) -- the light
house.read_hint("big", "hint_house_lit")
tick_until(function() return window("hint") == "shown" and window("popup") == "shown" end, 20,
           "the popup with the hint")
local px, py, pw, ph = window_rect("popup")
local hx, hy, hw, hh = window_rect("hint_bg")
assert(px + pw <= hx or hx + hw <= px or py + ph <= hy or hy + hh <= py,
       string.format("the popup %d,%d %dx%d over the hint %d,%d %dx%d", px, py, pw, ph, hx, hy, hw, hh))
