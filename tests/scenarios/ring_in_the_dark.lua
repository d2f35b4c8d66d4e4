-- The ring taken while the house is still dark ends the first chapter there
-- and then: its word comes at once and its page opens. Held to the crypt's
-- glint the ring becomes a feather, and the chapter stays done. The light
-- and the coin afterwards say nothing of a ring still waiting upstairs.

local demo = require("lib.demo")
local walk = require("lib.walk")
local house = require("lib.story_house")
local pn = require("lib.panel")

demo.start_new_game()
player_only()
demo.close_hints()
assert(select(3, scene()) == 0, "the living room is dark")

walk.to("attic")
click(568, 440) -- the ring
assert(held() == "ring")
house.read_hint("small", "hint_chapter_end")
assert(mission("the_attic_treasure") and flag("chapter_one_done") == "true", "the chapter ends with the ring")
assert(page(3) == 1, "the chapter's page opens")
assert(mission("light_the_house") == false, "in a house still dark")
demo.close_hints()

-- Down to the crypt, still in the dark, and the ring to its glint.
walk.to("crypt")
assert(held() == "ring", "the ring carried down")
click(270, 420)
tick(1)
assert(held() == "feather", "the glint made a feather: " .. tostring(held()))
demo.close_hints()
assert(mission("the_attic_treasure") and page(3) == 1, "the chapter stays done")

-- Back up to light the house: its word is true with the ring long taken.
pn.store()
walk.to("living_room")
click(500, 420) -- the coin
house.read_hint("small", "hint_coin")
click(115, 240) -- the light
assert(mission("light_the_house"))
house.read_hint("big", "hint_house_lit")
assert(not string_table("hint_house_lit"):find("waited"), "no ring said to be waiting")
