-- A game taken up where the demo story left a chapter: a new game, then
-- the story's quick save of that chapter (tests/fixtures/saves, made by
-- play) loaded with "x", as the player who made it would. From the new
-- game on the scenario keeps to a player's means.
local demo = require("lib.demo")
local story = require("lib.story")

-- Chapter `n`'s save loaded; returns once its scene `id` plays and its
-- hints are closed.
return function(n, id)
  demo.start_new_game()
  local f = assert(io.open(story.path(n), "rb"))
  local document = f:read("*a")
  f:close()
  set_save_document(document)
  player_only()
  key("x")
  demo.wait_active(id)
  demo.close_hints()
end
