-- Steps shared by the scenarios of the nursery and the kitchen.
local demo = require("lib.demo")
local walk = require("lib.walk")
local nursery = {}

-- From the living room as a new game starts it: through the hall and the
-- study into the nursery, and the lesson's first word read with a click,
-- which lets the practice box strike.
function nursery.go_to_nursery()
  click(670, 300)
  demo.wait_active("hall")
  click(270, 300)
  demo.wait_active("study")
  click(485, 250)
  demo.wait_active("nursery")
  tick_until(function() return window("hint") == "shown" end, 10, "the lesson's first word")
  click(400, 300)
  tick_until(function() return not select(4, scene()) end, 10, "the lesson's first word closed")
end

-- A player's walk from a game just started to the nursery (walk.lua), its
-- hints read on the way, and the lesson's first word.
function nursery.walk_to_lesson()
  demo.close_hints()
  walk.to("nursery")
  demo.close_hints()
end

-- A player's own new game: the running one left through the menu, a new one
-- started, and the walk to the nursery's lesson.
function nursery.new_game_to_lesson()
  key("escape")
  demo.click_on("btn_MainMenu")
  tick_until(function() return top_modal() == "mainmenu" end, 20, "the main menu")
  demo.start_new_game()
  nursery.walk_to_lesson()
end

-- From the nursery through its far door into the kitchen. While its game
-- is on the kitchen has no door back: the way out is a jump, with the hand
-- kept.
function nursery.go_to_kitchen()
  click(740, 300)
  demo.wait_active("kitchen")
end

function nursery.back_to_nursery()
  go("nursery")
end

-- The kitchen game's tutorial opens 40 running ticks after a fresh start
-- and holds the game until it is closed.
function nursery.close_cook_tutorial()
  tick_until(function() return top_modal() == "cook_tutorial" end, 120, "the cooking tutorial")
  assert(minigame().paused == 1, "the tutorial holds the kitchen")
  demo.click_on("cook_tutorial_ok")
  tick_until(function() return top_modal() ~= "cook_tutorial" end, 10, "the tutorial closed")
  assert(minigame().paused == 0, "the kitchen runs")
end

-- The items registry's numbers for the item, joined with ","; registry()
-- gives nil past the end of the list.
function nursery.registry(name)
  local out = {}
  for i = 0, 7 do
    local v = registry(name, i)
    if v == nil then break end
    out[#out + 1] = tostring(v)
  end
  return table.concat(out, ",")
end

return nursery
