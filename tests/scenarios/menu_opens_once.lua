-- The Escape menu opens once for one press, whatever opened it: the
-- panel's Menu button and Escape pressed before one heartbeat has passed,
-- in either order, open it once, and Escape or "Back to the game" leaves it
-- for good; the press that came second does nothing.

local demo = require("lib.demo")

demo.start_new_game()
player_only()
demo.close_hints()

local function paused() return select(4, scene()) end
local function back_to_play(how, what)
  if how == "escape" then key("escape") else demo.click_on("btn_Resume") end
  tick(40)
  assert(top_modal() == "thegame", what .. ", left by " .. how .. ": the menu opened again")
  assert(not paused(), what .. ", left by " .. how .. ": the scene still paused")
end

for _, how in ipairs({"escape", "resume"}) do
  -- One press of the button alone: on the next heartbeat.
  demo.click_on("menu_button")
  tick(1)
  assert(top_modal() == "localmenu", "the Menu button opens the menu")
  back_to_play(how, "the Menu button")

  -- The button, then Escape.
  demo.click_on("menu_button")
  key("escape")
  tick(1)
  assert(top_modal() == "localmenu", "Menu, then Escape: " .. tostring(top_modal()))
  back_to_play(how, "Menu, then Escape")

  -- Escape, then the button where it shows under the menu.
  key("escape")
  demo.click_on("menu_button")
  tick(1)
  assert(top_modal() == "localmenu", "Escape, then Menu: " .. tostring(top_modal()))
  back_to_play(how, "Escape, then Menu")
end
