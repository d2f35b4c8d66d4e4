-- Escape at a journey's choice of worlds is "Stay": the way back starts as
-- a click on "Stay" starts it, and the Escape menu does not open, then or
-- once the room plays again. While the portal fades in or out, when "Stay"
-- cannot be clicked, Escape does nothing. Once the journey is over Escape
-- opens the menu.

local demo = require("lib.demo")

demo.start_new_game()
demo.unlock_magics()
player_only()

local function paused() return select(4, scene()) end
local function escape_changes_nothing(what)
  local state = navigator()
  key("escape")
  assert(navigator() == state, what .. ": Escape changed the journey to " .. tostring(navigator()))
  assert(top_modal() == "thegame", what .. ": Escape opened " .. tostring(top_modal()))
end

demo.cast("through_space")
for _, state in ipairs({0, 1, 3}) do
  tick_until(function() return navigator() == state end, 200, "the journey's state " .. state)
  tick(1)
  escape_changes_nothing("in state " .. state)
end
tick_until(function() return navigator() == 8 end, 200, "the worlds to choose from")
local theme = select(2, music())
key("escape")
assert(navigator() == 4, "Escape is Stay: " .. tostring(navigator()))
assert(top_modal() == "thegame", "Escape opened " .. tostring(top_modal()))
assert(select(2, music()) ~= theme, "the theme of before, as Stay gives it back")
tick(1)
escape_changes_nothing("on the way back")
tick_until(function() return navigator() == 6 end, 200, "the room back")
tick(1)
escape_changes_nothing("as the portal uncovers the room")
tick_until(function() return navigator() == nil end, 200, "the journey's end")
tick(40)
assert(top_modal() == "thegame" and scene() == "living_room" and not paused(), "the room plays, no menu")

key("escape")
assert(top_modal() == "localmenu", "Escape in play opens the menu")
key("escape")
tick(5)
assert(top_modal() == "thegame" and not paused())
