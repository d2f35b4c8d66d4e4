-- The kept chapter saves still load: each, put in place of the player's
-- save data at the title and taken up by Continue (the saves of an older
-- build, its newest the chapter's quick save), brings back the scene and
-- the item in hand it was written with.

local demo = require("lib.demo")
local story = require("lib.story")
local saves = require("lib.saves")

if top_modal() == "entername" then demo.enter_name() end
tick(10)
local chapters = {{"attic", "ring"}, {"range", "tin_medal"}, {"tower", "sun_disc"},
                  {"herb_garden", "herb_bundle"}, {"tower", "tower_key"}, {"lab"}, {"1_2_0"}, {"harbour"},
                  {"living_room"}}
for n, want in ipairs(chapters) do
  local f = assert(io.open(story.path(n), "rb"))
  local document = f:read("*a")
  f:close()
  if top_modal() == "thegame" then saves.to_menu() end
  local before = reports()
  set_save_document(document)
  saves.continue()
  demo.wait_active(want[1])
  assert(held() == want[2], "chapter " .. n .. ": held " .. tostring(held()))
  assert(reports() == before, "chapter " .. n .. " loads without a complaint")
  demo.close_hints()
end
assert(flag("gift_of_travel") == "true" and flag("harbour_saved") == "true" and flag("story_done") == "null")
assert(flag("guard_cut") == "true" and flag("zone_on") == "false", "the last chapter's deeds kept")
