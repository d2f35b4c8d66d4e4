-- The nursery's lesson as a new player meets it, straight from New game
-- with the living room still dark: the lesson speaks on the first visit
-- whether the house is lit or not, its words say that the right click
-- strikes and puts out, and the practice match burns until the player puts
-- it out, however long the player takes.

local demo = require("lib.demo")
local walk = require("lib.walk")
local house = require("lib.story_house")

demo.start_new_game()
player_only()
demo.close_hints()
assert(flag("lamp_lit") ~= "true", "the house is still dark")
walk.to("nursery")

local box = "living_room_tutorial_matches_box"
tick_until(function() return window("hint") == "shown" end, 10, "the lesson's first word")
assert(text("hint_text"):lower():find("right click", 1, true), "how to strike: " .. text("hint_text"))
house.read_hint("small", "hint_lesson_strike")

click(165, 465)
assert(held() == box, tostring(held()))
click(400, 200, "right")
assert(item(box) == "match", "struck: " .. tostring(item(box)))
tick_until(function() return window("hint") == "shown" end, 10, "the lesson's second word")
assert(text("hint_text"):lower():find("right click", 1, true), "how to put out: " .. text("hint_text"))
house.read_hint("small", "hint_lesson_put_out")

-- A slow reader: a minute later the match still burns, for the player to
-- put out.
tick(3750)
assert(item(box) == "match", "the match went out by itself: " .. tostring(item(box)))
click(400, 200, "right")
assert(item(box) == box and flag("box_closed") == "true", "put out: " .. tostring(item(box)))
click(400, 200)
assert(held() == nil, "the practice box back on its shelf")
assert(mission("the_match_lesson"), "the lesson learnt")
