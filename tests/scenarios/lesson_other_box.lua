-- The nursery's lesson speaks only of the practice box. On the first
-- visit the other box, whose match goes out by itself, is taken and
-- struck: no word tells the player to put that match out, and the match
-- goes out by itself as a real one does. The practice box then brings the
-- lesson's word, and its match burns until the player puts it out.

local demo = require("lib.demo")
local walk = require("lib.walk")
local house = require("lib.story_house")

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("nursery")
tick_until(function() return window("hint") == "shown" end, 10, "the lesson's first word")
house.read_hint("small", "hint_lesson_strike")

local other = "living_room_matches_box"
click(245, 465)
assert(held() == other, tostring(held()))
click(400, 200, "right")
assert(item(other) == "match", "struck: " .. tostring(item(other)))
-- A real match lasts 30 ticks: longer than the word would take to come.
for _ = 1, 30 do
  tick(1)
  assert(window("hint") ~= "shown", "a word for a match that goes out by itself: " .. tostring(text("hint_text")))
end
assert(item(other) == other, "the other box's match went out by itself: " .. tostring(item(other)))
assert(not task("strike_a_match"), "the lesson's strike is the practice box's")
click(400, 200) -- the box back in its place
assert(held() == nil, tostring(held()))

local practice = "living_room_tutorial_matches_box"
click(165, 465)
assert(held() == practice, tostring(held()))
click(400, 200, "right")
assert(item(practice) == "match")
tick_until(function() return window("hint") == "shown" end, 10, "the lesson's second word")
house.read_hint("small", "hint_lesson_put_out")
tick(100)
assert(item(practice) == "match", "the practice match burns on")
click(400, 200, "right")
assert(item(practice) == practice, "put out: " .. tostring(item(practice)))
assert(mission("the_match_lesson"), "the lesson learnt")
