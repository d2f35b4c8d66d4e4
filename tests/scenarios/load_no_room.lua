-- With every save-window slot taken, no other game starts: its own saves
-- would write over the autosave and quick save that have nowhere to move.
-- The fixture: the running game's autosave and quick save, another game's
-- save in slot 2 that would load, and slots 3 to 1000 all taken. Loading
-- that save during play, loading it from the title, and New game are each
-- refused in a word, and no save changes.

local demo = require("lib.demo")
local saves = require("lib.saves")

demo.start_new_game()
demo.close_hints()
saves.quick_save()
local document = save_document()
local quick = document:match('<save save_name="Quick save" ind="1".-</save>')
local parts = {(document:gsub("</save_data>%s*$", "")),
  (quick:gsub('ind="1" game="%d+"', 'ind="2" game="999"'):gsub('save_name="Quick save"', 'save_name="Other"'))}
for slot = 3, 1000 do
  parts[#parts + 1] = string.format('<save save_name="Old %d" ind="%d" game="999"/>', slot, slot)
end
parts[#parts + 1] = "</save_data>"
set_save_document(table.concat(parts))
assert(save_document():find('<save save_name="Other" ind="2" game="999">', 1, true))
player_only()

-- The notice `key` up over the screen, and OK.
local function refused(key)
  tick(2)
  assert(top_modal() == "notice", "not refused: " .. tostring(top_modal()))
  assert(text("notice_text") == string_table(key), tostring(text("notice_text")))
  demo.click_on("notice_ok")
  tick(1)
end
local function load_other()
  assert(text("load2") == "Other", tostring(text("load2")))
  demo.click_on("load2")
  demo.click_on("load2")
end

local kept = save_document()
key("escape")
demo.click_on("btn_Load")
tick(2)
load_other()
refused("notice_load_no_room")
assert(top_modal() == "load", tostring(top_modal()))
assert(save_document() == kept, "the saves changed")
demo.click_on("btn_Cancel")
tick(1)
demo.click_on("btn_MainMenu")
saves.at_title()

kept = save_document()
saves.listed()
load_other()
refused("notice_load_no_room")
assert(top_modal() == "loadmenu", tostring(top_modal()))
demo.click_on("btn_Cancel")
tick(20)
click(110, 282) -- New game
refused("notice_new_game_no_room")
tick(20)
assert(top_modal() == "mainmenu", tostring(top_modal()))
assert(save_document() == kept, "the saves changed")
