-- The kitchen hands its prize over in the nursery. A player who keeps the
-- two boxes of matches in the first two cells and ends the kitchen's game
-- before the nursery's lesson is done stands there with the prize in the
-- hand: the feast token won, the burnt spoon lost. Either is kept in the
-- next free cell, and the strip turns, as in any room.

local demo = require("lib.demo")
local walk = require("lib.walk")
local kitchen = require("lib.kitchen")
local nursery = require("lib.nursery")
local pn = require("lib.panel")

local stews = {
  right = {"carrot", "potato", "water"},
  failed = {"carrot", "water"},
}

local cases = {
  {stew = "right", prize = "feast_token"},
  {stew = "failed", prize = "burnt_spoon"},
}

demo.start_new_game()
player_only()
for i, case in ipairs(cases) do
  if i == 1 then nursery.walk_to_lesson() else nursery.new_game_to_lesson() end
  for j, at in ipairs({{165, 465}, {245, 465}}) do
    click(at[1], at[2])
    assert(held(), "a box taken")
    pn.click_cell(j - 1)
    assert(held() == nil, "kept in cell " .. (j - 1))
  end
  assert(not mission("the_match_lesson"), "the lesson is still to do")

  walk.to("kitchen")
  nursery.close_cook_tutorial()
  kitchen.salad()
  for _, name in ipairs(stews[case.stew]) do kitchen.put(name) end
  kitchen.stir()
  kitchen.done()
  kitchen.put("cherry")
  kitchen.put("flour")
  kitchen.done()
  demo.wait_active("nursery")
  assert(held() == case.prize, case.prize .. ": " .. tostring(held()))

  pn.click_cell(2)
  assert(held() == nil and panel().main.items[3] == case.prize, case.prize .. " kept: " .. pn.items())
  pn.click("arrow_right")
  assert(panel().main.first == 1, case.prize .. ": the strip turns")
end
