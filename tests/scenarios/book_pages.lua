-- The quest book says what is true, played from a new game. Its spreads
-- open from the start (the dark house and the house's games, the night sky
-- and the garden) each have words; the chapter's page stays locked until
-- the ring, and the light opens no blank page. A tick means its task is
-- done: the rope is not ticked while the player only holds the shears, the
-- won card table is ticked on the games' page and the pond once seen.

local demo = require("lib.demo")
local walk = require("lib.walk")
local bk = require("lib.book")
local pn = require("lib.panel")
local cards = require("lib.cards")

local ticked = bk.ticked

-- The ticks' places on the screen: the games' page is the right one of
-- spread 1, the garden's the right one of spread 2.
local CARDS_TICK = {430, 154}
local SHEARS_TICK = {434, 378}
local ROPE_TICK = {434, 408}
local POND_TICK = {434, 348}

-- Whether the words of a line on the garden's dark plate are written pale,
-- so that they read on it: some pixel of the line's box is.
local function pale_words(x, y)
  for dy = 0, 23 do
    for dx = 0, 99 do
      local r, g, b = pixel(x + dx, y + dy)
      if r > 200 and g > 190 and b > 130 then return true end
    end
  end
  return false
end

local function read_book(spread)
  walk.to("living_room")
  bk.open()
  bk.settle()
  while book().cur ~= spread do
    bk.click(book().cur < spread and bk.RIGHT or bk.LEFT)
    bk.settle()
  end
  tick(1)
end

local function close_book()
  bk.click(bk.CLOSE)
  demo.wait_active("living_room")
end

demo.start_new_game()
player_only()
demo.close_hints()

-- The apple shows the book's button; the shears are taken and kept.
walk.to("study")
click(620, 470) -- the apple
assert(held() == "apple")
pn.store()
demo.close_hints()
tick_until(function() return not select(4, scene()) end, 300, "the study playing again")
click(680, 470) -- the shears
assert(held() == "shears")
assert(task("take_the_shears") and not task("cut_it"))

read_book(2)
assert(ticked(SHEARS_TICK[1], SHEARS_TICK[2]), "the shears are ticked")
assert(not ticked(ROPE_TICK[1], ROPE_TICK[2]), "no tick for a rope not cut, with the shears in hand")
assert(not ticked(POND_TICK[1], POND_TICK[2]), "no tick for a pond not seen")
assert(pale_words(SHEARS_TICK[1] + 26, SHEARS_TICK[2]) and pale_words(ROPE_TICK[1] + 26, ROPE_TICK[2]),
  "the garden's lines read on its plate")
-- The chapter's page is not open: the book turns no further.
bk.click(bk.RIGHT)
tick(2)
assert(book().cur == 2 and page(3) == 0, "the chapter's spread stays locked")
close_book()

-- The light and the coin: no page opens, so the book keeps to its spreads.
pn.store()
click(500, 420) -- the coin
demo.close_hints()
click(115, 240) -- the light
assert(mission("light_the_house"))
demo.close_hints()
assert(page(3) == 0, "the light opens no page")

-- The card table won: ticked on the games' page.
walk.to("tavern_cards")
cards.choose(true)
cards.choose(true)
tick_until(function() return held() == "silver_coin" end, 100, "the silver coin")
assert(task("win_the_cards"), "the card table counts")
demo.wait_active("tavern")
pn.store()
read_book(1)
assert(ticked(CARDS_TICK[1], CARDS_TICK[2]), "the card table is ticked")
assert(not ticked(CARDS_TICK[1], CARDS_TICK[2] + 34), "the range, not won, is not")
close_book()

-- Down to the pond: ticked on the garden's page.
walk.to("pond")
read_book(2)
assert(ticked(POND_TICK[1], POND_TICK[2]), "the pond is ticked")
