-- The first start asks "What is your name?" over the title: the field takes
-- the keys as soon as the window opens, and Enter does what OK does. The
-- letters that are the title's and the game's own keys ('t', 'x') only type.

tick(1)
assert(top_modal() == "entername", tostring(top_modal()))
assert(text("entername_title") == string_table("enter_name"))

-- Enter on an empty field is OK on an empty name: the window says so, stays.
key("enter")
assert(top_modal() == "entername")
assert(text("entername_note") == string_table("name_empty"), tostring(text("entername_note")))
assert(pref("curuser") == "-1")

type_text("Tix")
assert(text("nameedit") == "Tix", "typing before any click: " .. tostring(text("nameedit")))
key("enter")
assert(top_modal() == "mainmenu", "Enter took no name: " .. tostring(text("entername_note")))
assert(pref("curuser") == "0")
assert(pref("name", 0) == "Tix")
assert(pref("soundlevel", 0) == "1000" and pref("fullscreen", 0) == "1", "made as OK makes a player")
assert(text("welcome") == "Welcome, Tix!")
assert(window("welcome") == "shown")

-- Nothing reached the title: no game started, no window opened.
tick(20)
assert(top_modal() == "mainmenu" and scene() == nil)
