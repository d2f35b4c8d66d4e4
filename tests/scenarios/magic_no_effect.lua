-- A magic cast where it can do nothing tells the player so in one line,
-- and is not used up; where its cast is spent all the same, the player is
-- told that too. In the laboratory: the rainbow (it only works in the
-- garden) stays ready and says so; the health magic with nothing to heal
-- plays its picture and is spent, as every cast that goes ahead, and says
-- nothing needed healing, once the picture has passed (under it the words
-- could not be read); invisibility is spent (its time runs on into the
-- next rooms) and says nothing is watching. In the old keep through space is spent and says it
-- leads nowhere from there. In the gallery, where the guard watches,
-- invisibility says nothing more.

local demo = require("lib.demo")
local sm = require("lib.story_magic")
local walk = require("lib.walk")

require("lib.chapter_game")(6, "lab")

-- Casts `id`, which must do nothing: no sound, the button still ready, and
-- the popup saying `key`'s words.
local function kept(id, key)
  tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")
  local heard = #sounds()
  demo.cast(id)
  tick(1)
  assert(#sounds() == heard, id .. " sounds: " .. tostring(sounds()[heard + 1]))
  assert(select(5, magic(id)), id .. " is kept")
  assert(not select(4, scene()), id .. " holds the scene")
  assert(window("popup") == "shown" and text("popup_text") == string_table(key),
         id .. " tells: " .. tostring(text("popup_text")))
end

kept("rainbow", "hint_rainbow_not_here")

-- Casts `id`, which is spent, and the popup says `key`'s words once the
-- magic's picture has passed, never under it.
local function spent(id, key)
  tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")
  sm.cast(id)
  for _ = 1, 300 do
    if not select(4, scene()) then break end
    assert(window("popup") ~= "shown", id .. " tells under its picture: " .. tostring(text("popup_text")))
    tick(1)
  end
  tick(1)
  assert(window("popup") == "shown" and text("popup_text") == string_table(key),
         id .. " tells: " .. tostring(text("popup_text")))
end

spent("health", "hint_health_nothing")
assert(window("hint") == nil, "no helped words after the picture")
spent("invisibility", "hint_invisible_unwatched")
assert(flag("are_we_invisible") == "true", "unseen")

sm.journey("through_time", {"old_keep"}, 580)
assert(scene() == "keep_hall", scene())
sm.cast("through_space")
assert(navigator() == nil, "no journey")
sm.hint(string_table("hint_no_space_travel"))
assert(scene() == "keep_hall" and not select(4, scene()), "the keep plays on")

sm.journey("through_time", {"home"}, 220)
walk.to("gallery")
tick_until(function() return select(5, magic("invisibility")) end, 1000, "invisibility refilled")
tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")
sm.cast("invisibility")
sm.settle()
tick(2)
assert(window("popup") ~= "shown", "told in the guard's gallery: " .. tostring(text("popup_text")))

-- What a cast says of the place is gone once the player has walked on.
tick_until(function() return window("popup") ~= "shown" end, 300, "the popup free")
demo.cast("rainbow")
tick(1)
assert(text("popup_text") == string_table("hint_rainbow_not_here"), tostring(text("popup_text")))
walk.to("study")
demo.wait_active("study")
assert(window("popup") ~= "shown", "still said in the study: " .. tostring(text("popup_text")))
