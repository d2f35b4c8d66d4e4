-- Steps of the scenarios that leave a game and come back to it: the title
-- reached and left, the load window read, and saves compared by the
-- sections that say where the player stands and what they hold.
local demo = require("lib.demo")
local saves = {}

saves.compared = {"items_registry", "panel", "pointer_item", "current_scene", "flags_registry"}

-- The sections `compared` (saves.compared by default) of the save named
-- `name` in `document` (the save data), by section name.
function saves.sections(document, name, compared)
  local save = document:match('<save save_name="' .. name .. '"[^>]*>.-</save>')
  assert(save, "no " .. name .. " in " .. document)
  local parts = {}
  for _, section in ipairs(compared or saves.compared) do
    -- A section without children is written closed in itself.
    parts[section] = save:match("<" .. section .. "[ >].-</" .. section .. ">") or
      save:match("<" .. section .. "[^>]-/>")
    assert(parts[section], "no " .. section .. " in the " .. name)
  end
  return parts
end

-- Fails, naming the section and `what`, unless `a` and `b` are the same.
function saves.same(a, b, what, compared)
  for _, section in ipairs(compared or saves.compared) do
    assert(a[section] == b[section], section .. " differs " .. what .. ":\n" .. a[section] .. "\n" .. b[section])
  end
end

-- 't', and the quick save's sections.
function saves.quick_save(compared)
  key("t")
  tick(2)
  return saves.sections(save_document(), "Quick save", compared)
end

-- Escape and "Main menu", until the title plays; with `asked` (a string
-- key), the leave first asks in those words, answered Yes.
function saves.to_menu(asked)
  key("escape")
  assert(top_modal() == "localmenu", tostring(top_modal()))
  demo.click_on("btn_MainMenu")
  if asked then
    tick(1)
    assert(top_modal() == "yesnobox", "no question: " .. tostring(top_modal()))
    assert(text("leave_question") == string_table(asked), tostring(text("leave_question")))
    demo.click_on("yes")
  end
  saves.at_title()
end

function saves.at_title()
  tick_until(function() return top_modal() == "mainmenu" end, 200, "the main menu")
  tick(20)
end

-- Autosaves turned on or off through the Escape menu's options, back in
-- the game.
function saves.toggle_autosave()
  key("escape")
  demo.click_on("btn_Options")
  tick(10)
  demo.click_on("autosave")
  demo.click_on("btn_Ok")
  tick(10)
  assert(top_modal() == "localmenu", tostring(top_modal()))
  demo.click_on("btn_Resume")
  tick(1)
end

-- At the first start: the name entered, then autosaves turned off in the
-- title's options.
function saves.title_autosave_off()
  demo.enter_name()
  tick(10)
  demo.click_on("btn_Options")
  tick(10)
  demo.click_on("autosave")
  demo.click_on("btn_Ok")
  tick(10)
end

-- Continue on the title, until the game's screen is up.
function saves.continue()
  click(110, 342)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
end

-- Load game clicked, on the title or (`modal` "load") in the Escape menu
-- already open: the names of the rows it shows, in order.
function saves.listed(modal)
  modal = modal or "loadmenu"
  demo.click_on("btn_Load")
  tick(10)
  assert(top_modal() == modal, tostring(top_modal()))
  return saves.rows()
end

-- The names of the rows the open load window shows, in order.
function saves.rows()
  local names = {}
  for i = 0, 4 do
    local name = text("load" .. i)
    if window("load" .. i) == "shown" and name and name ~= "" and name ~= "Empty Slot" then
      names[#names + 1] = name
    end
  end
  return names
end

-- The names of the saves in `document` (the save data), by slot.
function saves.names_by_slot(document)
  local saved = {}
  for tag in document:gmatch("<save [^>]*>") do
    saved[#saved + 1] = {slot = tonumber(tag:match(' ind="(%d+)"')), name = tag:match(' save_name="([^"]*)"')}
  end
  table.sort(saved, function(a, b) return a.slot < b.slot end)
  local names = {}
  for i, save in ipairs(saved) do names[i] = save.name end
  return names
end

-- In the open load window, the row named `name` chosen by two clicks.
function saves.choose_row(name)
  for i = 0, 4 do
    if text("load" .. i) == name then
      demo.click_on("load" .. i)
      demo.click_on("load" .. i)
      tick(1)
      return
    end
  end
  error(name .. " is not listed", 2)
end

-- From the Escape menu, or a window closed onto it, back to play.
function saves.back_to_game()
  tick(2)
  if top_modal() == "localmenu" then demo.click_on("btn_Resume") end
  tick(2)
  assert(top_modal() == "thegame", tostring(top_modal()))
end

-- The rows Load game lists, from play and back, joined by "|".
function saves.listed_in_play()
  key("escape")
  local names = saves.listed("load")
  demo.click_on("btn_Cancel")
  saves.back_to_game()
  return table.concat(names, "|")
end

-- From play, Escape and Load game, and the row named `name` chosen by two
-- clicks.
function saves.load_row(name)
  key("escape")
  demo.click_on("btn_Load")
  tick(10)
  assert(top_modal() == "load", tostring(top_modal()))
  saves.choose_row(name)
end

-- The popup says the words of the string key `key` (words still up from
-- an earlier save go first).
function saves.told(key)
  tick_until(function() return window("popup") == "shown" and text("popup_text") == string_table(key) end,
             400, key)
end

-- For `ticks` (60 by default), no popup says the words of the string key
-- `key`; `what` names the moment in the failure.
function saves.never_told(key, what, ticks)
  for _ = 1, ticks or 60 do
    assert(not (window("popup") == "shown" and text("popup_text") == string_table(key)), what .. ": told " .. key)
    tick(1)
  end
end

-- The notice up over the screen, within `ticks` (100 by default), says
-- the words of the string key `key`; OK.
function saves.noticed(key, ticks)
  tick_until(function() return top_modal() == "notice" end, ticks or 100, "the notice")
  assert(text("notice_text") == string_table(key), tostring(text("notice_text")))
  demo.click_on("notice_ok")
  tick(1)
end

-- The row (from 0) and the name of the last of `names` (rows of a load
-- window, in order) that a save moved aside for another game took in the
-- place of the string key `place`; nil when none.
function saves.aside_row(names, place)
  local row, found
  for i, name in ipairs(names) do
    if name:find(", " .. string_table(place) .. " (", 1, true) then row, found = i - 1, name end
  end
  return row, found
end

-- A new game kept to a player's means, the living room's lamp in hand.
function saves.new_game_with_lamp()
  demo.start_new_game()
  player_only()
  demo.close_hints()
  click(320, 350)
  assert(held() == "lamp", "the lamp not taken: " .. tostring(held()))
end

-- New game on the title, until the living room plays.
function saves.new_game()
  click(110, 282)
  tick_until(function() return top_modal() == "thegame" end, 400, "the game screen")
  demo.wait_active("living_room")
end

-- The save document filled for the refusals for want of room: another
-- game's save "Other" in slot 2 that would load (the running game's
-- autosave, as game 999's), and slots 3 to `last` taken.
function saves.fill_slots(last)
  local document = save_document()
  local auto = document:match('<save save_name="Autosave" ind="0".-</save>')
  local parts = {(document:gsub("</save_data>%s*$", "")),
    (auto:gsub('ind="0" game="%d+"', 'ind="2" game="999"'):gsub('save_name="Autosave"', 'save_name="Other"'))}
  for slot = 3, last do
    parts[#parts + 1] = string.format('<save save_name="Old %d" ind="%d" game="999"/>', slot, slot)
  end
  parts[#parts + 1] = "</save_data>"
  set_save_document(table.concat(parts))
  assert(save_document():find('<save save_name="Other" ind="2" game="999">', 1, true))
end

-- The notice `key` up over the screen, naming `what` must be kept and
-- `why` it cannot (string keys), and OK.
function saves.refused(key, what, why)
  tick(2)
  assert(top_modal() == "notice", "not refused: " .. tostring(top_modal()))
  -- The key's words with its two pieces in their places: taken out again,
  -- what is left is the key's words with nothing put in.
  local words = text("notice_text")
  for _, piece in ipairs({string_table(what), string_table(why)}) do
    local at = words:find(piece, 1, true)
    assert(at, "not said: " .. piece .. " in " .. words)
    words = words:sub(1, at - 1) .. words:sub(at + #piece)
  end
  assert(words == string_table(key), tostring(text("notice_text")))
  demo.click_on("notice_ok")
  tick(1)
end

-- "Other", in the open load window, loaded by two clicks.
function saves.load_other()
  for i = 0, 4 do
    if text("load" .. i) == "Other" then
      demo.click_on("load" .. i)
      demo.click_on("load" .. i)
      return
    end
  end
  error("\"Other\" is not listed", 2)
end

-- At the title, the Players window: the player `name` made current by two
-- clicks on their row, or, new, made by "New player"; back at the title.
function saves.choose_player(name, new)
  demo.click_on("btn_Players")
  tick(10)
  assert(top_modal() == "profiles", tostring(top_modal()))
  if new then
    demo.click_on("btnNew")
    demo.click_on("nameedit")
    type_text(name)
    demo.click_on("btn_Ok")
    assert(top_modal() == "profiles", "the name was not taken: " .. tostring(text("entername_note")))
    demo.click_on("btnBack")
  else
    local row
    for i = 0, 4 do
      if text("profile" .. i) == name and window("profile" .. i) == "shown" then row = "profile" .. i end
    end
    assert(row, name .. " is not listed")
    demo.click_on(row)
    demo.click_on(row)
  end
  tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")
  assert(tostring(text("welcome")):find(name, 1, true), "welcomed: " .. tostring(text("welcome")))
  tick(10)
end

-- The saves of `document` (the save data) of slot 2 and up, each as its
-- text stands, and in which slot each of slots 0 and 1 holds what.
function saves.by_slot(document)
  local rows, slots = {}, {}
  for save in document:gmatch("<save [^>]*/>") do rows[#rows + 1] = save end
  for save in document:gmatch("<save [^>]*[^/]>.-</save>") do rows[#rows + 1] = save end
  local kept = {}
  for _, save in ipairs(rows) do
    local slot = tonumber(save:match('^<save [^>]* ind="(%d+)"'))
    if slot and slot < 2 then slots[slot] = save else kept[#kept + 1] = save end
  end
  return kept, slots
end

-- Fails, saying `what`, unless every save of `before` (the save data) of
-- slot 2 and up stands in `after` as it was written.
function saves.rows_kept(before, after, what)
  local kept = saves.by_slot(before)
  for _, save in ipairs(kept) do
    assert(after:find(save, 1, true), what .. ": a save lost or changed: " .. save:sub(1, 120))
  end
end

-- Two games, each kept to a player's means: game A with the lamp, "Trip"
-- and a quick save in the living room, kept in its autosave there by
-- "Main menu"; then game B, its autosave in the living room and its quick
-- save in the hall, on screen. The numbers of A and B.
function saves.two_games()
  saves.new_game_with_lamp()
  key("escape")
  demo.click_on("btn_Save")
  tick(2)
  type_text("Trip")
  key("enter")
  saves.back_to_game()
  key("t")
  tick(2)
  saves.to_menu()
  saves.new_game()
  demo.close_hints()
  require("lib.walk").to("hall")
  key("t")
  tick(2)
  local a = save_document():match('save_name="Trip" ind="%d+" game="(%d+)"')
  local b = save_document():match('save_name="Autosave" ind="0" game="(%d+)"')
  assert(a and b and a ~= b, save_document())
  return a, b
end

-- The saves of `document` (the save data) a move kept aside, by the slot
-- they came from (0 the autosave, 1 the quick save): each one's name and
-- game. Fails when a move kept an older build's save as no game's ("Old
-- game").
function saves.kept_aside(document)
  local kept = {}
  for tag in document:gmatch("<save [^>]*>") do
    local kind = tag:match(' aside="(%d)"')
    if kind then
      kept[tonumber(kind)] = {name = tag:match(' save_name="([^"]*)"'), game = tag:match(' game="(%d+)"')}
    end
    assert(not tag:find('save_name="' .. string_table("save_earlier_game"), 1, true),
           "an older build's save kept as no game's: " .. tag)
  end
  return kept
end

-- From play, the row `row` loaded with no question: the game taken up
-- from the first chapter's saves (game `game`) comes back in the scene
-- `at`, ring in hand, and 'x' there loads its own quick save, back in
-- slot 1, in the attic.
function saves.back_to_chapter_game(row, at, game)
  saves.load_row(row)
  tick(1)
  assert(top_modal() ~= "yesnobox", "the leave asked: " .. tostring(text("leave_question")))
  demo.wait_active(at)
  assert(held() == "ring", row .. " did not load: " .. tostring(held()))
  demo.close_hints()
  key("x")
  saves.never_told("hint_no_quick_save", "x", 5)
  demo.wait_active("attic")
  assert(held() == "ring", "x: " .. tostring(held()))
  assert(save_document():find('<save [^>]*ind="1" game="' .. game .. '"'), "the quick save is not back: " .. save_document())
end

-- The disk made to refuse the preferences' writes (`on`), as a full disk
-- would: a folder stands where the file's temporary copy is written.
function saves.refuse_writes(on)
  local temp = os.getenv("TOLVANE_PREFS_DIR") .. "/prefs.xml.tmp"
  local command = (on and "mkdir '" or "rmdir '") .. temp .. "'"
  assert(os.execute(command) == 0, command)
end

return saves
