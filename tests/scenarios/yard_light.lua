-- The workshop's door into the dark yard opens only for the living room's
-- oil lamp: what it says to a player without it names that lamp, and the
-- nursery's lamp, which a player may carry lit, does not go by its name.
local demo = require("lib.demo")
local walk = require("lib.walk")
local ws = require("lib.workshop")

demo.start_new_game()
player_only()
demo.close_hints()

walk.to("workshop")
ws.click("chest_closed")
tick(12)
click(225, 415) -- the door's key, in the chest
assert(held() == "brass_key2", "the key taken: " .. tostring(held()))
ws.click("door")
assert(held() == nil, "the key opened the door")
tick(30)

ws.click("door")
tick(1)
assert(window("hint") == "shown", "the dark yard says what it wants")
local said = text("hint_text")
local lamp = string_table("cap_lamp")
assert(said:lower():find(lamp:lower(), 1, true) and said:find("living room", 1, true),
       "the door names the lamp it wants (" .. lamp .. "): " .. said)
for _, other in ipairs({"cap_lamp_wick", "cap_lit_lamp"}) do
  assert(string_table(other) ~= lamp, other .. " reads as the lamp the door wants: " .. lamp)
end
demo.close_hints()
assert(scene() == "workshop")
