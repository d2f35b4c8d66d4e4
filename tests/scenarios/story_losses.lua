-- The demo story played by a careless player, with only a player's means
-- after New game: each of the eight games that can be lost is lost once,
-- played again and won; once they are all won the player drowns under the
-- pond, which shows an end that is not the story's and leaves the story
-- untold, and then climbs out through the attic's skylight to the story's
-- end.
STORY_VARIANT = require("lib.story_losses")
-- Loaded and called from here (not required), so that its ticks may wait.
local story = assert(loadfile((package.path:gsub("%?%.lua$", "demo_story.lua"))))
story()
