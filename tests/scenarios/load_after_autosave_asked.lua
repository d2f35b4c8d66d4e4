-- A chapter's autosave asked for in the heartbeat the player opens the
-- Escape menu belongs to the game that asked. The coin is clicked and
-- Escape pressed at once, then Load game brings back the game's quick save,
-- made before the coin: the autosave keeps the coin taken, written before
-- the load, and never the loaded game's state after it.

local demo = require("lib.demo")
local saves = require("lib.saves")

demo.start_new_game()
player_only()
demo.close_hints()
local quick = saves.quick_save()

click(500, 420) -- the coin: its task asks for an autosave
key("escape")
assert(top_modal() == "localmenu", tostring(top_modal()))
demo.click_on("btn_Load")
assert(top_modal() == "load", tostring(top_modal()))
-- The quick save is the second row, under the autosave.
assert(text("load1") == string_table("quicksave"), tostring(text("load1")))
demo.click_on("load1")
demo.click_on("load1")
assert(top_modal() == "thegame", tostring(top_modal()))
demo.wait_active("living_room")
tick(5)
local document = save_document()
local autosave = saves.sections(document, "Autosave")
saves.same(quick, saves.sections(document, string_table("quicksave")), "in the quick save")
local differs = false
for _, section in ipairs(saves.compared) do
  if autosave[section] ~= quick[section] then differs = true end
end
assert(differs, "the autosave holds the loaded quick save, not the game that asked for it")
