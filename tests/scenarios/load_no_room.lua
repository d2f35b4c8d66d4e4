-- With every save-window slot taken, no other game starts: its own saves
-- would write over the autosave and quick save that have nowhere to move.
-- The fixture: the running game's autosave and quick save, another game's
-- save in slot 2 that would load, and slots 3 to 1000 all taken. Loading
-- that save during play, loading it from the title, and New game are each
-- refused in words true of the game on screen, and no save changes.

local demo = require("lib.demo")
local saves = require("lib.saves")

demo.start_new_game()
demo.close_hints()
saves.quick_save()
saves.fill_slots(1000)
player_only()
local refused, load_other = saves.refused, saves.load_other

local kept = save_document()
key("escape")
demo.click_on("btn_Load")
tick(2)
load_other()
refused("notice_load_no_room", "room_both_playing", "room_none_free")
assert(top_modal() == "load", tostring(top_modal()))
assert(save_document() == kept, "the saves changed")
demo.click_on("btn_Cancel")
tick(1)
demo.click_on("btn_MainMenu")
saves.at_title()

kept = save_document()
saves.listed()
load_other()
refused("notice_load_no_room", "room_both_last", "room_none_free")
assert(top_modal() == "loadmenu", tostring(top_modal()))
demo.click_on("btn_Cancel")
tick(20)
click(110, 282) -- New game
refused("notice_new_game_no_room", "room_both_last", "room_none_free")
tick(20)
assert(top_modal() == "mainmenu", tostring(top_modal()))
assert(save_document() == kept, "the saves changed")
