-- A game won before the attic's ring counts toward the story's end: the
-- card table, won first in a new game, is kept by the end's mission while
-- the ring lies untaken, and still after the ring. Read from the quick
-- saves, as the missions keep each condition.

local demo = require("lib.demo")
local walk = require("lib.walk")
local pn = require("lib.panel")
local cards = require("lib.cards")

-- The end's mission is the twelfth of content/cfg/missionscfg.xml; saves
-- pair missions by their place.
local END_MISSION = 12

-- Whether the quick save keeps the end's first condition, the card table's
-- win, fulfilled.
local function cards_counted()
  demo.close_hints()
  key("t")
  tick(1)
  local slot = save_document():match('<save save_name="Quick save" ind="1".-</save>')
  assert(slot, "a quick save")
  local n = 0
  for mission in slot:gmatch("<mission [^>]*>.-</mission>") do
    n = n + 1
    if n == END_MISSION then
      return mission:match("^<mission [^>]*>%s*<tasks>%s*<item [^>]*>%s*<conditions>%s*<item completed=\"(%a+)\"") ==
               "true"
    end
  end
  error("no mission " .. END_MISSION .. " in the save")
end

demo.start_new_game()
player_only()
demo.close_hints()

walk.to("tavern_cards")
cards.choose(true)
cards.choose(true)
tick_until(function() return held() == "silver_coin" end, 100, "the silver coin")
demo.wait_active("tavern")
pn.store()
assert(mission("the_attic_treasure") == false, "the ring not taken")
assert(cards_counted(), "the card table counts toward the end, the ring untaken")

walk.to("attic")
click(568, 440) -- the ring
assert(held() == "ring" and mission("the_attic_treasure"))
assert(cards_counted(), "and still after the ring")
assert(not task("win_the_games"), "seven games still to win")
