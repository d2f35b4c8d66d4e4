-- The demo story played by a careless player (story_losses.lua): each of
-- the eight games, once entered, is lost first, by the player's own means,
-- and entered again, where the story goes on to win it; and before the
-- end, the player drowns under the pond, which must not end the story.
local demo = require("lib.demo")
local pn = require("lib.panel")
local walk = require("lib.walk")
local losses = {}

-- The loss of each game, from the state the story enters it in; each ends
-- where the game leaves a loser.
local lose = {}

function lose.cards()
  local cards = require("lib.cards")
  for _ = 1, 3 do cards.pick(false) end
  tick_until(function() return held() == "bent_coin" end, 200, "the bent coin")
  assert(flag("cards_lost") == "true" and flag("cards_won") == "null")
end

-- Four bullets into the wall, below the bottles.
function lose.range()
  for _, x in ipairs({100, 300, 500, 700}) do
    click(x, 400)
    tick(3) -- the gun kicks
  end
  assert(flag("shooter_lost") == "true" and flag("shooter_won") == "null")
end

-- A mirror on a required marker and one on a marker no one needs.
function lose.mirrors()
  local mirrors = require("lib.mirrors")
  mirrors.lay(0, 1)
  mirrors.lay(1, 4)
  demo.click_on("btn_done")
  tick_until(function() return flag("mirrors_lost") == "true" end, 100, "the board lost")
end

-- Done with no key fish in the basket.
function lose.fishing()
  local fishing = require("lib.fishing")
  fishing.wait_home()
  fishing.done()
  assert(flag("fish_none") == "true" and flag("fish_key") == "null")
end

-- Given up with the panel's clear button.
function lose.plants()
  demo.click_on("btn_exit_minigame")
  assert(flag("plants_lost") == "true" and flag("plants_won") == "null")
end

-- The cooking time run out, each hint closed as it comes.
function lose.kitchen()
  drawing(false)
  tick_until(function()
    if window("hint") == "shown" then click(400, 100) end
    return flag("cook_lost") == "true"
  end, 5000, "the kitchen's time run out")
  drawing(true)
  assert(flag("cook_won") == "null")
end

-- The panel's exit button.
function lose.tiles()
  demo.click_on("btn_exit_minigame")
  assert(flag("tag_lost") == "true" and flag("tag_won") == "null")
end

-- Nobody aims: the first ship to reach the shore burns the harbour.
function lose.catapult()
  drawing(false)
  tick_until(function() return flag("harbour_burnt") == "true" end, 5000, "a ship at the shore")
  drawing(true)
  assert(flag("harbour_saved") == "null")
end

-- Where each game leaves the player, and the way the story came in.
local games = {
  cards = {room = "tavern_cards", back = "tavern"},
  range = {room = "range", back = "tavern", tutorial = "tutorial_shooter"},
  mirrors = {room = "tower_mirrors", back = "tower"},
  fishing = {room = "pier_fishing", back = "pier"},
  plants = {room = "herb_garden_plants", back = "herb_garden"},
  kitchen = {room = "kitchen", back = "nursery", tutorial = "cook_tutorial"},
  tiles = {room = "tower_tag", back = "tower"},
  catapult = {room = "harbour_catapult", back = "harbour", tutorial = "catapult_tutorial"},
}

-- Called by the story as it has entered the game `name` (its tutorial
-- closed): the game lost, whatever the loser gets kept, and the game
-- entered again, dealt afresh, its tutorial closed once more.
function losses.entered(name)
  local game = games[name]
  lose[name]()
  demo.wait_active(game.back, 400)
  if held() then pn.store() end
  walk.to(game.room)
  assert(minigame() ~= nil, name .. ": the lost game is dealt again")
  if game.tutorial then
    tick_until(function() return top_modal() == game.tutorial end, 200, name .. "'s tutorial")
    demo.click_on(game.tutorial .. "_ok")
    tick_until(function() return top_modal() ~= game.tutorial end, 10, name .. "'s tutorial closed")
  end
end

-- The end screen's words as drawn: the pale runs of its title's row and of
-- its line's row.
local function words()
  local out = {}
  for _, y in ipairs({215, 271}) do
    local inside = false
    for x = 0, 799 do
      local r, g, b = pixel(x, y)
      local pale = r + g + b > 450
      if pale ~= inside then out[#out + 1] = x end
      inside = pale
    end
    out[#out + 1] = "|"
  end
  return table.concat(out, " ")
end

-- Under the pond until the air runs out: an end screen that is not the
-- story's, with the story not done; its box leads on.
local drowned
function losses.before_end()
  walk.to("pond_under")
  drawing(false)
  tick_until(function()
    if window("hint") == "shown" then click(400, 100) end
    return scene() ~= "pond_under" and select(2, scene()) == 1
  end, 3000, "the air run out")
  drawing(true)
  tick(1)
  drowned = words()
  assert(flag("story_done") ~= "true", "drowned, and the story is told")
  assert(not mission("the_story_ends"), "drowned, and the story's end is counted")
  walk.to("living_room")
end

-- At the story's end: its words are not those shown at the drowning.
function losses.at_end()
  tick(1)
  assert(words() ~= drowned, "the drowning showed the story's end: " .. drowned)
end

return losses
