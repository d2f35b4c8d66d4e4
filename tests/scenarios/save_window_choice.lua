-- The save window writes over no save the player did not choose. It opens
-- on the first empty row with an empty name, so a second save typed and
-- saved with Enter goes beside the first; a name offered from a row is
-- replaced by what is typed, Backspace still edits it. A row that holds a
-- save, even another game's kept aside (whose name is not offered: it would
-- not be true of this game), is written over only once the player agrees
-- to words that name it; No keeps everything and leaves the window up.

local demo = require("lib.demo")
local walk = require("lib.walk")
local saves = require("lib.saves")

local function open_save_window()
  key("escape")
  demo.click_on("btn_Save")
  assert(top_modal() == "save", tostring(top_modal()))
end
local function rows()
  local t = {}
  for i = 0, 4 do t[#t + 1] = text("save" .. i) or "" end
  return table.concat(t, "|")
end
local function back_to_game()
  tick(1)
  if top_modal() == "localmenu" then demo.click_on("btn_Resume") end
  tick(1)
end

-- Game A: a quick save, then game B, which moves it aside.
saves.new_game_with_lamp()
key("t")
tick(2)
saves.to_menu()
saves.new_game()
demo.close_hints()
local doc = save_document()
local kept = doc:match('<save save_name="(Game %d+, [^"]-%(quick%))" ind="3"')
assert(kept, "A's quick save is kept in the second row: " .. doc)

-- Enter at once: the window opens on an empty row with no name, so nothing
-- is saved and A's save is as it was.
open_save_window()
assert(rows():find("|" .. kept .. "|", 1, true), rows())
assert(text("saveedit") == "", "a name offered at once: " .. tostring(text("saveedit")))
key("enter")
tick(1)
assert(save_document() == doc, "Enter at once saved")
assert(top_modal() == "save", tostring(top_modal()))

-- Typed names are saved as typed, each in a row of its own.
type_text("First")
key("enter")
back_to_game()
walk.to("hall")
open_save_window()
assert(text("saveedit") == "", tostring(text("saveedit")))
type_text("Second")
key("enter")
back_to_game()
open_save_window()
assert(rows():find("|" .. kept .. "|First|Second|", 1, true), rows())

-- A name offered from a row: typing replaces it, Backspace edits it.
demo.click_on("save2")
assert(text("saveedit") == "First", tostring(text("saveedit")))
type_text("Third")
assert(text("saveedit") == "Third", tostring(text("saveedit")))
demo.click_on("save2")
key("backspace")
type_text("s")
assert(text("saveedit") == "Firss", tostring(text("saveedit")))

-- A's row: its name is not offered, and saving there asks first, naming
-- what would be lost. No keeps it and the window stays; Yes writes over it.
demo.click_on("save1")
assert(text("saveedit") == "", "another game's name offered: " .. tostring(text("saveedit")))
type_text("Mine")
local before = save_document()
demo.click_on("btn_Ok")
assert(top_modal() == "yesno", tostring(top_modal()))
assert(text("dialog_body") == 'Write over "' .. kept .. '"?', tostring(text("dialog_body")))
demo.click_on("no")
tick(1)
assert(top_modal() == "save" and save_document() == before, "No changed something")
demo.click_on("btn_Ok")
key("escape") -- No, as the question's escape
tick(1)
assert(top_modal() == "save" and save_document() == before, "Escape changed something")
demo.click_on("btn_Ok")
demo.click_on("yes")
back_to_game()
doc = save_document()
assert(doc:find('<save save_name="Mine" ind="3"', 1, true) and not doc:find(kept, 1, true), doc)
