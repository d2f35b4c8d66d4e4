-- expect: ^tests/runner/player_only\.lua:8: set_flag\(\) is not a player's: the scenario keeps to a player's means since player_only\(\) at tests/runner/player_only\.lua:24$
-- Before player_only() the scenario may reach into the game; after it, the
-- readings and input still work, and every call that reaches in fails at
-- the line that makes it: called by its name, kept aside before, or from a
-- function defined before.
tick(1)
assert(game_lua("return 1 + 1") == "2")
local function cheat() set_flag("door_open", "true") end
local sneak = game_lua

-- Every function that reaches past the screen, with arguments it takes.
local guarded = {
  {"go", "anywhere"},
  {"give", "coin"},
  {"set_flag", "door_open", "true"},
  {"set_save_document", "<save/>"},
  {"game_lua", "return 1"},
  {"act", '<action type="restore_item" item_id="lamp"/>'},
  {"show_effect", "wake_up"},
  {"autosave"},
  {"lose_textures"},
}

player_only()
assert(top_modal() ~= nil and window("no such window") == nil, "the readings still work")
tick(1)
local since = "since player_only%(%) at tests/runner/player_only%.lua:24$"
for _, case in ipairs(guarded) do
  local name = case[1]
  local line = debug.getinfo(1, "l").currentline; local ok, err = pcall(_G[name], unpack(case, 2))
  local want = "^tests/runner/player_only%.lua:" .. line .. ": " .. name .. "%(%) is not a player's: " ..
               "the scenario keeps to a player's means " .. since
  assert(not ok and tostring(err):find(want), name .. ": " .. tostring(err))
end
local ok, err = pcall(sneak, "return 1")
assert(not ok and err:find("game_lua%(%) is not a player's"), "game_lua kept aside: " .. tostring(err))
-- The run's own failure: a cheat in a function defined before, named at
-- the line inside it.
cheat()
