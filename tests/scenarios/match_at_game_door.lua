-- A player who walks into the kitchen's game with the practice match still
-- burning: the match goes out at the door, and the box is not lost. With
-- matches left it is kept in the bag, put out, as anything else the hand
-- holds there; with its last match spent it is refilled and back on its
-- shelf in the nursery.

local demo = require("lib.demo")
local nursery = require("lib.nursery")

local box = "living_room_tutorial_matches_box"
local cases = {
  {struck = 1, bag = box, record = "2,0,2"},
  {struck = 3, bag = false, record = "0,0,3"},
}

demo.start_new_game()
player_only()
for i, case in ipairs(cases) do
  if i == 1 then nursery.walk_to_lesson() else nursery.new_game_to_lesson() end
  click(165, 465)
  for n = 1, case.struck do
    click(400, 200, "right")
    assert(item(box) == "match", "struck " .. n)
    demo.close_hints() -- the lesson's second word, after the first match
    if n < case.struck then click(400, 200, "right") end
  end
  assert(item(box) == "match", "still burning")

  click(740, 300)
  demo.wait_active("kitchen")
  assert(held() == nil, "the hand is empty for the game: " .. tostring(held()))
  assert(panel().main.items[1] == case.bag, "the bag: " .. tostring(panel().main.items[1]))
  assert(nursery.registry(box) == case.record, case.struck .. " struck: " .. nursery.registry(box))
  assert(reports() == 0, reports() .. " report line(s)")
  nursery.close_cook_tutorial()
end
