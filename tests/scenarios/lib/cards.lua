-- Steps shared by the card table's scenarios (the tavern's "tavern_cards").
local demo = require("lib.demo")
local cards = {}

-- A new game, then the card table, with `item` in the hand when given.
function cards.enter(item)
  demo.start_new_game()
  demo.close_hints()
  if item then give(item) end
  go("tavern_cards")
end

function cards.state()
  return minigame().state
end

-- Until the cards lie still, waiting for the click.
function cards.wait_choice()
  tick_until(function() return cards.state() == 3 end, 400, "the cards waiting for a click")
end

-- The centre of the card sought (`find` true) or of another one.
function cards.point(find)
  local game = minigame()
  for _, card in ipairs(game) do
    if (card.number == game.target) == find then return card.x, card.y end
  end
  error("no such card")
end

-- Waits for the choice and clicks the sought card or another one.
function cards.choose(find)
  cards.wait_choice()
  click(cards.point(find))
end

-- The table as a player's eye reads it, from the drawn frames only: the
-- cards lie on one row, 100 pixels wide, on the green cloth.
local ROW, FACE_ROW = 232, 250

-- The runs of card along the row, each {l, r}, left to right.
local function spans()
  local out, from = {}, nil
  for x = 0, 800 do
    local r, g = pixel(math.min(x, 799), ROW)
    local card = x < 800 and g < r + 30 -- the cloth is green, a card is not
    if card and not from then from = x end
    if not card and from then
      out[#out + 1] = {l = from, r = x - 1}
      from = nil
    end
  end
  return out
end

-- Alone, or lying exactly on another (the eye cannot tell them apart then,
-- nor needs to: both are there).
local function alone(s) return s.r - s.l <= 101 end
local function centre(s) return (s.l + s.r) / 2 end

-- A card lying alone and face up: its face is pale where a back is red.
local function face_up(s)
  if not alone(s) or s.r - s.l < 95 then return false end
  local r, g = pixel(math.floor(centre(s)), FACE_ROW)
  return r > 200 and g > 200
end

-- The card shown face up, followed by eye through the swaps to where it
-- lies once the cards have been still a while; its x, and the other cards'.
-- The middle of a card face up, or nil.
local function shown()
  for _, s in ipairs(spans()) do
    if face_up(s) then return centre(s) end
  end
end

function cards.follow()
  local p
  tick_until(function() p = shown() return p end, 400, "a card shown")
  tick_until(function() return not shown() end, 200, "the shown card turned down")
  local v, still, before = 0, 0, nil
  local seen
  while still < 8 do
    tick(1)
    seen = spans()
    local now = {}
    for _, s in ipairs(seen) do now[#now + 1] = s.l .. "-" .. s.r end
    now = table.concat(now, " ")
    still = now == before and still + 1 or 0
    before = now
    -- Where the card should be, moving on as it moved; the run there, or
    -- the nearest. Alone it is that run's middle; lying over another the
    -- eye keeps its pace, within the run.
    local guess, best, gap = p + v, nil, math.huge
    for _, s in ipairs(seen) do
      local d = math.max(s.l + 50 - guess, guess - (s.r - 50), 0)
      if d < gap then best, gap = s, d end
    end
    assert(best, "no card on the table")
    if alone(best) then
      v = centre(best) - p
      p = centre(best)
    else
      p = math.min(math.max(guess, best.l + 50), best.r - 50)
    end
  end
  local others = {}
  for _, s in ipairs(seen) do
    if math.abs(centre(s) - p) > 50 then others[#others + 1] = centre(s) end
  end
  return p, others
end

-- The card followed by eye clicked (`find` true), or another one.
function cards.pick(find)
  local p, others = cards.follow()
  assert(#others > 0, "only the followed card on the table")
  click(math.floor(find and p or others[1]), 300)
  -- The turn's cards turned up a while, then gathered off the row.
  tick_until(function() return shown() end, 100, "the turn's cards turned up")
  tick_until(function() return not shown() end, 400, "the turn's cards put away")
end

return cards
