-- A quick key pressed while a journey's selection is up belongs to the
-- place left: once the other world has come it is refused in a word, never
-- made there (a load would undo the whole journey, a save would keep the
-- other world with its air running).

local sm = require("lib.story_magic")

require("lib.chapter_game")(6, "lab")

-- The quick save the player's "x" brought back, as stored.
local function quick_save() return save_document():match('<save [^>]*ind="1".-</save>') end
local function told(key)
  return window("popup") == "shown" and text("popup_text") == string_table(key)
end
local kept = quick_save()
assert(kept, "the chapter's quick save")

-- 'x' at the selection, the Vethra chosen: the player stays there.
sm.cast("through_space")
tick_until(function() return navigator() == 8 end, 400, "the worlds to choose from")
key("x")
tick(5)
assert(navigator() == 8, "nothing loaded at the selection")
click(580, 520)
tick_until(function() return told("hint_quick_load_moved_on") end, 400, "told the load was not made")
tick_until(function() return navigator() == nil end, 400, "the journey's end")
tick(100)
assert(select(5, scene()) == "vethra", "still on the Vethra: " .. tostring(select(5, scene())))
sm.hint(string_table("hint_vethra_no_air"))

-- 't' at the selection of the way home: no quick save of the Vethra, nor
-- of home.
sm.cast("through_space")
if vethra().chooser then
  tick_until(function() return vethra().chooser_buttons == 2 end, 200, "the chooser's buttons")
  require("lib.demo").click_on("btn_through_space")
end
tick_until(function() return navigator() == 8 end, 400, "the worlds to choose from")
key("t")
tick(5)
click(220, 520)
tick_until(function() return told("hint_quick_save_moved_on") end, 400, "told the save was not made")
tick_until(function() return navigator() == nil end, 400, "the journey's end")
tick(100)
assert(select(5, scene()) == "home", "home again")
assert(quick_save() == kept, "the quick save is the one the player loaded")
assert(not told("hint_game_saved"), "no word of a save")
