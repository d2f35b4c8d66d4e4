-- Every way to an end shows its own screen, and only the attic's skylight
-- ends the story. A new game climbs out too early: "Not yet", no story told.
-- Then the story's ninth chapter (every game won, the magics earned, kept
-- by the demo story's play, an older build's saves found in the player's
-- file at the title, which the new game keeps aside in Load game) is loaded
-- from Load game, and each hazard is let run
-- out, each on its own screen in the world where it runs out, none telling
-- the story; last the skylight tells it. Each screen is read by its sky,
-- which scripts/make-game-over-art.sh paints in a colour of its own, and its
-- box wakes the player where it says.

local demo = require("lib.demo")
local story = require("lib.story")
local walk = require("lib.walk")
local saves = require("lib.saves")
local pond = require("lib.pond")
local sm = require("lib.story_magic")

-- The bottom colour of each screen's sky, as the art script paints it.
local SKY_TOP = {0x05, 0x06, 0x0f}
local skies = {
  not_yet = {0x10, 0x30, 0x4a},
  story = {0x1a, 0x10, 0x30},
  under_water = {0x0a, 0x3a, 0x3a},
  vethra_air = {0x30, 0x10, 0x20},
  poison = {0x2a, 0x3a, 0x0a},
}

-- The screen `id` in `world` is shown, with the sky `sky`; the story stays
-- untold unless `told`.
local function shows(id, world, sky, told)
  demo.wait_active(id, 2000)
  assert(select(5, scene()) == world, id .. " in " .. tostring(select(5, scene())))
  tick(1)
  -- A vertical gradient over the 600 rows; row 460 lies above the ground.
  local r, g, b = pixel(100, 460)
  local got = {r, g, b}
  for i = 1, 3 do
    local want = SKY_TOP[i] + (skies[sky][i] - SKY_TOP[i]) * 460 / 599
    assert(math.abs(got[i] - want) <= 3,
      string.format("%s shows the sky of %s: %d,%d,%d", id, sky, r, g, b))
  end
  assert(mission("the_story_ends") == told and flag("story_done") == (told and "true" or "null"),
    id .. (told and " tells the story" or " tells no story"))
end

-- Ticks until the scene `id`, closing each hint as a player does.
local function until_scene(id)
  drawing(false)
  tick_until(function()
    if window("hint") == "shown" then click(400, 100) end
    return scene() == id
  end, 5000, id)
  drawing(true)
end

-- The box shows the way's boots, as every way does; the sky beside it no
-- way's sign (the plain pointer, or its idle play after a long rest).
local function wake(where)
  move(200, 300)
  tick(2)
  assert(pointer() ~= "stBoots", "the sky: " .. tostring(pointer()))
  for _, at in ipairs({{400, 480}, {310, 450}, {490, 510}}) do
    move(at[1], at[2])
    tick(2)
    assert(pointer() == "stBoots", "the wake-up box at " .. at[1] .. "," .. at[2] .. ": " .. tostring(pointer()))
  end
  click(400, 480)
  demo.wait_active(where)
  demo.close_hints()
end

if top_modal() == "entername" then demo.enter_name() end
tick(10)
local f = assert(io.open(story.path(9), "rb"))
set_save_document(f:read("*a")) -- the ninth chapter's quick save, for later
f:close()
player_only()
demo.start_new_game()
demo.close_hints()

-- Too early: a new game's player climbs out of the skylight.
walk.to("attic")
walk.to("the_end")
shows("the_end", "home", "not_yet", false)
wake("living_room")

-- A mushroom eaten by the pond, at home.
walk.to("pond")
pond.click("mushroom")
pond.click("mouth")
assert(timers().poison.state == 0, "poisoned")
until_scene("end_poison")
shows("end_poison", "home", "poison", false)
wake("living_room")

-- The ninth chapter: every game won. Its quick save, of no game number,
-- was kept aside as the new game began.
key("escape")
local rows = saves.listed("load")
local row
for i, name in ipairs(rows) do
  if name:find(string_table("save_earlier_game"), 1, true) == 1 and name:find("(quick)", 1, true) then
    row = i - 1
  end
end
assert(row, "the ninth chapter is not listed: " .. table.concat(rows, "|"))
demo.click_on("load" .. row)
demo.click_on("load" .. row)
demo.wait_active("living_room")
demo.close_hints()
assert(task("win_the_games"), "the games are won")

-- Under the pond until the air runs out.
walk.to("pond_under")
until_scene("end_under_water")
shows("end_under_water", "home", "under_water", false)
wake("living_room")

-- Through space to the Vethra, whose air runs out.
sm.journey("through_space", {"vethra"}, 580)
until_scene("end_vethra_air")
shows("end_vethra_air", "vethra", "vethra_air", false)
wake("0_0_0")
sm.journey("through_space", {"home"}, 220)

-- Something of the pond eaten, then a journey: the poison runs out in the
-- world reached, on that world's own screen of the poison.
local function poisoned_abroad(food, journey, world, woken_in)
  walk.to("pond")
  pond.click(food)
  pond.click("mouth")
  assert(timers().poison.state == 0, "poisoned by the " .. food)
  sm.journey(journey, {world}, 580)
  until_scene("end_poison")
  shows("end_poison", world, "poison", false)
  wake(woken_in)
  sm.journey(journey, {"home"}, 220)
end

-- A toadstool (the chapter ate the mushroom), then through space: on the
-- Vethra the poison runs out before its air does.
poisoned_abroad("toadstool", "through_space", "vethra", "0_0_0")
-- A nightberry, then through time to the old keep.
poisoned_abroad("nightberry", "through_time", "old_keep", "keep_hall")

-- The skylight, with every game won: the story's end.
walk.to("attic")
walk.to("the_end")
shows("the_end", "home", "story", true)
wake("living_room")
