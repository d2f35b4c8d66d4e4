-- The quick keys over the title's own windows (the quit box, Load game, the
-- options, the players) answer at once in a word over the window, which
-- stays: 't' that there is no game to save, 'x' that there is no quick
-- save, or, with one, to close the window first; nothing starts from under
-- the window. A game played and left hands the keys back to the title. In
-- the name window they are letters.

local demo = require("lib.demo")
local saves = require("lib.saves")

-- The word of `key` up over the window `over`, closed as a player closes it:
-- `over` is on top again, and no game started.
local function told(key, over)
  tick(1)
  assert(top_modal() == "notice", over .. ": no word, " .. tostring(top_modal()))
  assert(text("notice_text") == string_table(key), over .. ": told " .. tostring(text("notice_text")))
  demo.click_on("notice_ok")
  tick(2)
  assert(top_modal() == over, over .. ": after the word " .. tostring(top_modal()))
  assert(scene() == nil, over .. ": a game started")
end

-- Each of the title's windows: how it is opened and closed.
local windows = {
  {name = "yesnobox", open = "btn_Quit", close = "no"},
  {name = "loadmenu", open = "btn_Load", close = "btn_Cancel"},
  {name = "optionsmenu", open = "btn_Options", close = "btn_Cancel"},
  {name = "profiles", open = "btn_Players", close = "btnBack"},
}

local function open(w)
  demo.click_on(w.open)
  tick_until(function() return top_modal() == w.name end, 10, w.name)
  tick(10) -- its panel slid in
end

local function close(w)
  demo.click_on(w.close)
  tick_until(function() return top_modal() == "mainmenu" end, 30, w.name .. " closed")
end

-- A player with no game yet.
demo.enter_name()
tick(10)
open(windows[1])
key("t")
told("notice_no_game_to_save", "yesnobox")
key("x")
told("notice_no_quick_save", "yesnobox")
close(windows[1])

-- A game quick-saved and left: the title answers again over every window.
saves.new_game_with_lamp()
key("t")
tick(2)
assert(save_document():find('ind="1"', 1, true), "the quick save made")
saves.to_menu()
for _, w in ipairs(windows) do
  open(w)
  key("t")
  told("notice_no_game_to_save", w.name)
  key("x")
  told("notice_quick_load_close_window", w.name)
  close(w)
end

-- The name window: letters are the name's.
open(windows[4])
demo.click_on("btnNew")
tick(2)
assert(top_modal() == "entername", tostring(top_modal()))
type_text("tx")
tick(2)
assert(top_modal() == "entername" and text("nameedit") == "tx", "the name: " .. tostring(text("nameedit")))
demo.click_on("btn_Cancel")
tick(2)
close(windows[4])

-- On the bare title again, 'x' starts from the quick save.
key("x")
tick_until(function() return top_modal() == "thegame" end, 400, "the game from the quick save")
tick_until(function() return held() == "lamp" end, 100, "the quick save's lamp in hand")
