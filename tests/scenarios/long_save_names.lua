-- Names too wide for their rows: a moved-aside save's name, another that
-- differs only at its end, and one typed long ago in another build are each
-- drawn shortened inside their row of the title's Load game, and of the save
-- window; the row still holds the whole name, the one chosen shows it, and
-- the save window's name field shows the end of a long name within itself.
-- Names that differ only in their last letter read apart in the rows and in
-- the chosen-name box, and a name a little narrower than its row is drawn
-- shortened clear of the row's frame, as a wider one is.

local demo = require("lib.demo")

local third, second = "Game 1000, Mirror board (quick) (3)", "Game 1000, Mirror board (quick) (2)"
local typed = "A game named long ago, at the bottom of the garden pond, with the lamp still lit"
local document = table.concat({
  "<save_data>",
  '  <save save_name="' .. third .. '" ind="2"/>',
  '  <save save_name="' .. second .. '" ind="3"/>',
  '  <save save_name="' .. typed .. '" ind="4"/>',
  "</save_data>"}, "\n")

-- Whether the drawn text of `name` lies inside the window `inside` (itself
-- by default), `margin` px (0 by default) clear of its left and right
-- edges; its drawn words.
local function drawn_inside(name, inside, margin)
  local shown, x, y, w, h = drawn_text(name)
  assert(shown and w > 0, name .. ": nothing drawn")
  local bx, by, bw, bh = window_rect(inside or name)
  margin = margin or 0
  assert(x >= bx + margin and x + w <= bx + bw - margin and y >= by and y + h <= by + bh,
    string.format("%s: \"%s\" drawn at %d..%d, its box %d..%d", name, shown, x, x + w, bx, bx + bw))
  return shown
end

-- Whether any pixel of the rows' words (their light colour) lies between x0
-- and x1 on the band of the window `name`.
local function words_between(name, x0, x1)
  local _, y, _, h = window_rect(name)
  for py = y + 4, y + h - 5 do
    for px = x0, x1 - 1 do
      local r, g, b = pixel(px, py)
      if r > 200 and g > 190 and b > 150 then return true end
    end
  end
  return false
end

demo.enter_name("Ann")
set_save_document(document)
tick(10)
demo.click_on("btn_Load")
tick_until(function() return select(1, window_rect("load0")) == 250 end, 50, "the panel slid in")
tick(1)

-- Each row holds its whole name and draws a shortened one inside itself.
local shown = {}
for i, name in ipairs({third, second, typed}) do
  local row = "load" .. (i - 1)
  assert(text(row) == name, row .. ": " .. tostring(text(row)))
  shown[i] = drawn_inside(row)
  assert(shown[i] ~= name and shown[i]:find("...", 1, true), row .. " drawn as " .. shown[i])
  -- On screen too: nothing of its words beside the row, on the panel.
  local x, _, w = window_rect(row)
  assert(not words_between(row, x - 50, x) and not words_between(row, x + w, x + w + 50),
    row .. ": its words run past it")
end
assert(shown[1] ~= shown[2], "two saves read alike: " .. shown[1])
assert(shown[1]:sub(1, 11) == "Game 1000, " and shown[1]:sub(-4) == " (3)", shown[1])
assert(shown[2]:find("... (quick) (2)", 1, true), "the kind is lost: " .. shown[2])

-- The row chosen names its save whole, and draws it inside its own box.
demo.click_on("load2")
assert(text("selected_slot") == typed, tostring(text("selected_slot")))
local chosen = drawn_inside("selected_slot")
assert(chosen ~= typed and chosen:sub(1, 12) == "A game named", chosen)
demo.click_on("load0")
assert(text("selected_slot") == third)
drawn_inside("selected_slot")
demo.click_on("btn_Cancel")
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")

-- Two names of the most letters the name field takes, apart only in the
-- last, and one just narrower than its row: each row keeps its margin of
-- 8 px, and the two read apart, in their rows and once chosen.
local mw1, mw2 = "MWMWMWMWMWMWMWMWMWMWMWM1", "MWMWMWMWMWMWMWMWMWMWMWM2"
local lamp = "The lamp by the river at dusk, lit"
set_save_document(table.concat({
  "<save_data>",
  '  <save save_name="' .. mw1 .. '" ind="2"/>',
  '  <save save_name="' .. mw2 .. '" ind="3"/>',
  '  <save save_name="' .. lamp .. '" ind="4"/>',
  "</save_data>"}, "\n"))
demo.click_on("btn_Load")
tick_until(function() return select(1, window_rect("load0")) == 250 end, 50, "the panel slid in")
tick(1)
local rows = {}
for i, name in ipairs({mw1, mw2, lamp}) do
  rows[i] = drawn_inside("load" .. (i - 1), nil, 8)
  assert(rows[i] ~= name, "load" .. (i - 1) .. " drawn whole: " .. rows[i])
end
assert(rows[1] ~= rows[2], "two saves read alike: " .. rows[1])
local chosen_names = {}
for i = 1, 2 do
  demo.click_on("load" .. (i - 1))
  chosen_names[i] = drawn_inside("selected_slot", nil, 8)
end
assert(chosen_names[1] ~= chosen_names[2], "the chosen names read alike: " .. chosen_names[1])
demo.click_on("btn_Cancel")
tick_until(function() return top_modal() == "mainmenu" end, 100, "the title again")

-- The save window lists the same names, each drawn inside its row; a row
-- chosen offers its whole name, whose end the name field shows.
demo.start_new_game()
set_save_document(document)
key("escape")
demo.click_on("btn_Save")
assert(top_modal() == "save", tostring(top_modal()))
tick(1)
for i, name in ipairs({third, second, typed}) do
  local row = "save" .. (i - 1)
  assert(text(row) == name, row .. ": " .. tostring(text(row)))
  assert(drawn_inside(row) ~= name, row)
end
demo.click_on("save2")
assert(text("saveedit") == typed, tostring(text("saveedit")))
local field = drawn_inside("saveedit")
assert(field ~= typed and typed:sub(-#field) == field, "the field shows " .. field)

-- A long name typed into an empty slot: its end shows, within the field.
demo.click_on("save3")
assert(text("saveedit") == "")
type_text(string.rep("W", 24))
tick(1)
assert(text("saveedit") == string.rep("W", 24), tostring(text("saveedit")))
field = drawn_inside("saveedit")
assert(#field < 24 and field == string.rep("W", #field), field)
local x, _, w = window_rect("saveedit")
assert(not words_between("saveedit", x + w, x + w + 20), "the typed name runs past its field")
