-- 't' and 'x' pressed under a word or a question over the save window are
-- dropped, never quick keys: under the refusal of a name
-- of the game's own, the question before writing over a save, and the word
-- that every row holds a save, neither key saves nor loads, then or once
-- the windows are closed and play goes on; after that both work again.

local demo = require("lib.demo")

-- Every row of the save window holds another game's save, so the window
-- opens with none chosen; then a new game quick-saved before the lamp is
-- taken: a quick save made under the windows would hold the lamp, a quick
-- load would take it away.
demo.enter_name()
local rows = {"<save_data>"}
for slot = 2, 1000 do
  rows[#rows + 1] = string.format('<save save_name="Old %d" ind="%d" game="999"/>', slot, slot)
end
rows[#rows + 1] = "</save_data>"
set_save_document(table.concat(rows))
demo.start_new_game()
player_only()
demo.close_hints()
key("t")
tick(2)
assert(save_document():find('save_name="' .. string_table("quicksave") .. '" ind="1"', 1, true),
       "no quick save: " .. save_document():sub(1, 200))
click(320, 350)
assert(held() == "lamp", "the lamp not taken: " .. tostring(held()))

local function open_save_window()
  key("escape")
  assert(top_modal() == "localmenu", tostring(top_modal()))
  demo.click_on("btn_Save")
  tick(10)
  assert(top_modal() == "save", tostring(top_modal()))
end

-- Each word: how it is brought up over the open save window (the first
-- row chosen offers its name to write over), the window it is, and what
-- closes it.
local words = {
  {what = "a name of the game's own",
    bring = function() type_text("Autosave") key("enter") end,
    modal = "notice", says = "Autosave", close = "notice_ok"},
  {what = "the question before writing over",
    bring = function() demo.click_on("save0") key("enter") end,
    modal = "yesno", close = "no"},
  {what = "every row holds a save",
    bring = function() type_text("Trip") key("enter") end,
    modal = "notice", says = string_table("save_choose_row"), close = "notice_ok"},
}

local function under(word, k)
  local what = word.what
  open_save_window()
  word.bring()
  tick(2)
  assert(top_modal() == word.modal, what .. ": " .. tostring(top_modal()))
  if word.says then
    assert(text("notice_text"):find(word.says, 1, true), what .. ": " .. tostring(text("notice_text")))
  end
  local before = save_document()
  key(k)
  tick(5)
  assert(top_modal() == word.modal, what .. ", " .. k .. ": " .. tostring(top_modal()))
  demo.click_on(word.close)
  tick(2)
  assert(top_modal() == "save", what .. ", " .. k .. ": " .. tostring(top_modal()))
  demo.click_on("btn_Cancel")
  tick(2)
  demo.click_on("btn_Resume")
  tick(60)
  assert(top_modal() == "thegame", what .. ", " .. k .. ": " .. tostring(top_modal()))
  assert(save_document() == before, what .. ", " .. k .. ": the saves changed")
  assert(held() == "lamp", what .. ", " .. k .. ": a quick save was loaded")
  assert(scene() == "living_room" and select(2, scene()) == 1, what .. ", " .. k .. ": play does not go on")
end

for _, k in ipairs({"t", "x"}) do
  for _, word in ipairs(words) do under(word, k) end
end

-- Play goes on with both keys.
local before = save_document()
key("t")
tick(2)
assert(save_document() ~= before, "t makes no quick save after the windows")
key("x")
demo.wait_active("living_room")
assert(held() == "lamp", "x did not load the quick save with the lamp: " .. tostring(held()))
