-- The stone tablet tells the player to mark the bare wall with chalk, and
-- says where it is: in the gallery, beside the statue. There a ragged patch
-- of plaster and brick is drawn on the painted wall; under the pointer it
-- shows the look sign and names itself, and the chalk marks it: the cross
-- is drawn where the chalk touched at once, the tablet's task is done and a
-- word says so, and the wall's caption says it is marked. Marked, it has
-- nothing more to offer: the pointer stays plain over it.

local demo = require("lib.demo")
local walk = require("lib.walk")

local function colour(x, y)
  local r, g, b = pixel(x, y)
  return r .. "," .. g .. "," .. b
end
-- The caption frame's end, drawn 30 pixels right of a resting pointer.
local function caption_at(x, y)
  return colour(x + 30, y + 1) == "64,40,16"
end
local function rest(x, y)
  move(x, y)
  tick(11)
end

local words = string_table("note_tablet")
assert(words:find("gallery", 1, true) and words:find("statue", 1, true), "where the wall is: " .. words)

demo.start_new_game()
player_only()
demo.close_hints()
walk.to("gallery")

rest(480, 200)
assert(pointer() == "stNormal" and not caption_at(480, 200), "the painted wall offers nothing")
assert(colour(300, 180) ~= colour(450, 250), "the bare patch is drawn: " .. colour(300, 180))
rest(300, 180)
assert(pointer() == "stEye", "a sign over the bare wall: " .. tostring(pointer()))
assert(caption_at(300, 180), "the bare wall names itself")

local bare = colour(300, 180)
assert(text("text") == string_table("cap_bare_wall"), tostring(text("text")))
assert(task("mark_the_wall") == false)
click(280, 470) -- the chalk
assert(held() == "chalk")
click(300, 180)
assert(registry("spot", 0) == 300 and flag("spot_marked") == "true", "marked")
move(480, 300) -- the chalk in the hand away from the cross
tick(1)
local r, g, b = pixel(300, 180)
assert(r > 230 and g > 230 and b > 230 and colour(300, 180) ~= bare, "the cross drawn at once: " .. colour(300, 180))
assert(task("mark_the_wall") == true, "the tablet's task done")
assert(window("hint") == "shown" and text("hint_text") == string_table("hint_wall_marked"), tostring(text("hint_text")))
click(400, 100) -- the word read
tick(5)
assert(window("hint") ~= "shown")
click(480, 200) -- the chalk back in its place
assert(held() == nil)
rest(480, 200)
rest(300, 180)
assert(pointer() == "stNormal", "marked, nothing more to do: " .. tostring(pointer()))
assert(caption_at(300, 180) and text("text") == string_table("cap_marked_wall"), "it names itself marked: "
  .. tostring(text("text")))
assert(reports() == 0, reports() .. " report line(s)")
