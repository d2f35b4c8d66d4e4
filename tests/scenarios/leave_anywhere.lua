-- Leaving keeps the game wherever play stands, and Continue brings back
-- that very game: on an end screen, halfway through a fade and at the card
-- table (a mini-game, its cards waiting for the click). No menu opens on an
-- end screen or in a fade, where only the quit box leaves, and its "Yes"
-- would end the run: the call it makes first (saveGameOnLeaving) is made,
-- then quitGame. Continue shows the end screen again, whose box still wakes
-- the player, and takes the fade on into the hall. At the table "Main
-- menu" leaves; a quick save made after Continue holds what one made before
-- leaving held.

local demo = require("lib.demo")
local walk = require("lib.walk")
local cards = require("lib.cards")
local saves = require("lib.saves")

local compared = {"items_registry", "panel", "pointer_item", "current_scene", "flags_registry",
  "minigame_registry"}
local function continue()
  saves.at_title()
  saves.continue()
end

demo.start_new_game()
demo.close_hints()

-- Left as the quit box's "Yes" leaves, without ending the run.
local function leave_as_quitting()
  assert(game_lua("return saveGameOnLeaving()") == "", "the game was not kept")
  game_lua("quitGame()")
end

-- An end screen: the attic's skylight before the games are won.
walk.to("attic")
walk.to("the_end")
demo.wait_active("the_end")
leave_as_quitting()
continue()
demo.wait_active("the_end")
click(400, 480) -- the box's Wake up
demo.wait_active("living_room")
demo.close_hints()

-- A fade: the hall's door clicked, the game left before the hall shows.
click(670, 300)
tick(5)
assert(select(2, scene()) == 2, "the living room fades out: " .. tostring(select(2, scene())))
leave_as_quitting()
continue()
demo.wait_active("hall")

-- The card table.
walk.to("tavern_cards")
demo.close_hints()
cards.wait_choice()
local left = saves.quick_save(compared)
key("escape")
demo.click_on("btn_MainMenu")
continue()
demo.wait_active("tavern_cards")
cards.wait_choice()
saves.same(left, saves.quick_save(compared), "after Continue", compared)
