-- A game taken up where the demo story left a chapter: the story's saves of
-- that chapter (tests/fixtures/saves, made by play, an older build's saves
-- of no game number) put in the player's file at the title, and taken up by
-- Continue, as the player who made them would: its newest save is the
-- chapter's quick save. From there the scenario keeps to a player's means.
local demo = require("lib.demo")
local story = require("lib.story")
local saves = require("lib.saves")

-- Chapter `n`'s save loaded; returns once its scene `id` plays and its
-- hints are closed.
return function(n, id)
  if top_modal() == "entername" then demo.enter_name() end
  tick(10)
  local f = assert(io.open(story.path(n), "rb"))
  local document = f:read("*a")
  f:close()
  set_save_document(document)
  player_only()
  saves.continue()
  demo.wait_active(id)
  demo.close_hints()
end
