-- The catapult's own Menu button and Escape pressed before one heartbeat
-- has passed open the Escape menu once: leaving it, by Escape or "Back to
-- the game", leaves it for good.

local demo = require("lib.demo")
local catapult = require("lib.catapult")

catapult.start()
player_only()

for _, how in ipairs({"escape", "resume"}) do
  demo.click_on("btn_menu")
  key("escape")
  tick(1)
  assert(top_modal() == "localmenu", "Menu, then Escape: " .. tostring(top_modal()))
  if how == "escape" then key("escape") else demo.click_on("btn_Resume") end
  tick(40)
  assert(top_modal() == "thegame", "left by " .. how .. ": the menu opened again")
  assert(not select(4, scene()), "left by " .. how .. ": the game still paused")
end
