-- A notice is said once and of the place it was said in. On the Vethra's
-- map, ten clicks on a cell with no way show "No way leads there" once, for
-- its usual time after the last click, not ten times over; said again and
-- the journey made at once, it is gone on arrival at the next place. A
-- word about the game ("Game saved") goes along with the player.
-- From the story's seventh chapter, saved on the Vethra's spire.

local demo = require("lib.demo")
local sm = require("lib.story_magic")

require("lib.chapter_game")(7, "1_2_0")

local no_way = string_table("hint_vethra_no_way")
local function told(words)
  return window("popup") == "shown" and text("popup_text") == words
end
local function cell(column, row) return 250 + 100 * column + 50, 150 + 80 * row + 40 end

sm.cast("through_space")
tick_until(function() return vethra().chooser_buttons == 2 end, 200, "the chooser's buttons")
demo.click_on("btn_through_vethra")
tick_until(function() return vethra().map == 2 end, 100, "the map for travel")
assert(vethra().part == 1, "the map shows part " .. vethra().part)

-- Cell (0, 0) of the spire's part leads nowhere.
for _ = 1, 10 do
  click(cell(0, 0))
  tick(10)
  assert(told(no_way), "told: " .. tostring(text("popup_text")))
end
-- 120 ticks a notice, counted again by each click: up until then, and no
-- copy waits behind it.
tick(105)
assert(told(no_way), "gone early")
tick(10)
assert(window("popup") ~= "shown", "still up, 115 ticks after the last click: " .. tostring(text("popup_text")))
tick(200)
assert(window("popup") ~= "shown", "a copy came up again: " .. tostring(text("popup_text")))

-- Turned to the first field's part, the notice said once more, 't'
-- pressed, and the player travels to (1, 1) at once: "No way leads there"
-- was said of the spire and is gone on arrival; the quick save, pressed on
-- the spire, is not made at (1, 1), and the word that says so is about the
-- game: it is not taken away with the spire's.
while vethra().part ~= 0 do
  demo.click_on("btn_globe_rotation_right")
  tick_until(function() return vethra().fade >= 1 end, 60, "the part faded in")
end
click(cell(2, 1))
tick(1)
assert(told(no_way))
key("t")
click(cell(1, 1))
assert(vethra().grid == 1, "the cell chosen")
click(cell(1, 1)) -- the travel button stands on it
local ticks = 0
while not (scene() == "0_1_1" and select(2, scene()) == 1) do
  assert(ticks < 400, "no arrival")
  tick(1)
  ticks = ticks + 1
end
assert(ticks < 110, "the journey took " .. ticks .. " ticks: the notice would be gone anyway")
tick(2)
assert(told(string_table("hint_quick_save_moved_on")), "on arrival, after " .. ticks .. " ticks: " ..
       tostring(window("popup")) .. " " .. tostring(text("popup_text")))
