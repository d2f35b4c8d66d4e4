-- The name window's keys. At the first start Escape does what Cancel does:
-- the title without a player. From the players window ("New player") the
-- field takes the keys at once; Enter makes the player as OK does, and
-- Escape leaves everything as it was, as Cancel does.

local demo = require("lib.demo")

tick(1)
assert(top_modal() == "entername")
type_text("Ann")
key("escape")
assert(top_modal() == "mainmenu", "Escape did not cancel: " .. tostring(top_modal()))
assert(pref("curuser") == "-1" and pref("name", 0) == nil, "no player")
assert(window("welcome") == "hidden", "no player to greet")
tick(10)
assert(top_modal() == "mainmenu", "the key reached the title")

demo.click_on("btn_Players")
tick(10)
assert(top_modal() == "profiles", tostring(top_modal()))
demo.click_on("btnNew")
assert(top_modal() == "entername")
type_text("Bo")
key("enter")
assert(top_modal() == "profiles", "Enter took no name: " .. tostring(text("entername_note")))
assert(pref("curuser") == "0" and pref("name", 0) == "Bo")
assert(text("profile0") == "Bo" and text("selected_slot") == "Bo")

-- A name already taken: Enter says so, as OK does; Escape then closes.
demo.click_on("btnNew")
type_text("Bo")
key("enter")
assert(top_modal() == "entername" and text("entername_note") == string_table("name_in_use"))
key("escape")
assert(top_modal() == "profiles", tostring(top_modal()))

demo.click_on("btnNew")
type_text("Cy")
key("escape")
assert(top_modal() == "profiles", tostring(top_modal()))
assert(pref("name", 1) == nil and pref("curuser") == "0", "Escape made a player")
assert(window("profile1") == "hidden")

demo.click_on("btnBack")
tick(10)
assert(top_modal() == "mainmenu")
assert(text("welcome") == "Welcome, Bo!")
