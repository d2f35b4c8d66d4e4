-- The nursery's lesson draws its mark (a star) in a layer over the game
-- panel. A mark lying over one of the panel's buttons would hide it, or
-- hide what it shows, from the player. The mark is found on screen by its
-- colour, and no button of the panel, shown now or later in the game, nor
-- any cell of the inventory, may lie under it.

local demo = require("lib.demo")
local nursery = require("lib.nursery")
local pn = require("lib.panel")

demo.start_new_game()
player_only()
nursery.walk_to_lesson()
tick(1)

-- The star's yellow and its orange rim; nothing else of the nursery's
-- screen has a colour so free of blue.
local x0, y0, x1, y1, seen = 800, 600, -1, -1, 0
for y = 0, 599 do
  for x = 0, 799 do
    local r, g, b = pixel(x, y)
    if r >= 150 and g >= 100 and b <= 40 and r >= g then
      seen = seen + 1
      x0, y0, x1, y1 = math.min(x0, x), math.min(y0, y), math.max(x1, x), math.max(y1, y)
    end
  end
end
assert(seen > 500, "the lesson's mark is drawn: " .. seen .. " pixels")
local mark = string.format("the mark (%d,%d)-(%d,%d)", x0, y0, x1, y1)

-- Every button of the panel as its layout places it, those the panel
-- shows only later (the globe, the magics, the games' own) as well: the
-- layout script run with stand-ins for what it asks of the game. The
-- scenarios' folder is where `require` looks; the demo's tree lies two
-- above it.
local here = package.path:match("^(.*)/%?%.lua$") .. "/../../"
local layout
local env = {ipairs = ipairs, math = math, table = table, string = string, _G = {},
             GetString = function() return "" end, Window = function(t) layout = t end}
local chunk = assert(loadfile(here .. "content/scripts/game.lua"))
setfenv(chunk, env)
chunk()
local kinds = {GButton = true, GInteractiveButton = true, MagicButton = true, GQuestBookControl = true}
local rects = {}
local function collect(node, x, y, in_panel)
  x, y = x + (node.x or 0), y + (node.y or 0)
  in_panel = in_panel or node.name == "game_panel"
  if in_panel and kinds[node.type] and node.name ~= "button" then
    rects[node.name] = {x, y, node.w, node.h}
    local wx, wy, ww, wh = window_rect(node.name)
    assert(not wx or (wx == x and wy == y and ww == node.w and wh == node.h),
           node.name .. " is not where its layout puts it")
    return
  end
  for _, child in ipairs(node) do collect(child, x, y, in_panel) end
end
collect(layout, 0, 0, false)
assert(rects.btn_globe and rects.b_fire_b and rects.btn_inventory_left, "the panel's buttons read")
for j = 0, 4 do
  local cx, cy = pn.cell(j)
  rects["cell " .. j] = {cx - 32, cy - 32, 64, 64}
end
for name, r in pairs(rects) do
  local x, y, w, h = r[1], r[2], r[3], r[4]
  local apart = x1 < x or x0 >= x + w or y1 < y or y0 >= y + h
  assert(apart, mark .. " covers " .. name .. string.format(" (%d,%d %dx%d)", x, y, w, h))
end
