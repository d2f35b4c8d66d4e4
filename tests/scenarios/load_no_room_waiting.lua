-- One save slot free and a game with no quick save: loading another game's
-- save would move only its autosave aside, and there is room for that. A
-- 't' pressed under the menu, though, is made as the game is left, and
-- then the two need two slots: the load is refused before anything moves,
-- in words that say so, not as a save that cannot be loaded. Back in the
-- game the 't' is made, and the refusal stays true.

local demo = require("lib.demo")
local saves = require("lib.saves")

demo.start_new_game()
demo.close_hints()
saves.fill_slots(999)
player_only()
local kept = save_document()

key("escape")
key("t")
demo.click_on("btn_Load")
tick(2)
saves.load_other()
saves.refused("notice_load_no_room", "room_both_playing", "room_one_free")
assert(top_modal() == "load" and save_document() == kept, tostring(top_modal()))
demo.click_on("btn_Cancel")
tick(1)
demo.click_on("btn_Resume")
tick(2)
assert(save_document():find('<save save_name="Quick save" ind="1"', 1, true), "the t waited and was made")
key("escape")
demo.click_on("btn_Load")
tick(2)
saves.load_other()
saves.refused("notice_load_no_room", "room_both_playing", "room_one_free")
