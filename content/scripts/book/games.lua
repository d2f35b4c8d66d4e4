-- The games of the house, open from a new game: each line ticked once its
-- game is won, in whatever order they are played.
local games = {
  {"The red card", "win_the_cards"},
  {"The bottles", "win_the_range"},
  {"The sun's mirrors", "win_the_mirrors"},
  {"The stone tiles", "win_the_tiles"},
  {"The feast", "win_the_kitchen"},
  {"The key fish", "win_the_fishing"},
  {"The herbs", "win_the_plants"},
  {"The harbour", "win_the_catapult"},
}
local page = {
  type = "TWindow", name = "container", x = 0, y = 0, w = 300, h = 400,
  {type = "TText", name = "heading", x = 20, y = 20, w = 260, h = 30, text = "The games of the house",
    size = 18, color = {60, 36, 20}, align = "center"},
}
for i, game in ipairs(games) do
  local y = 40 + 34 * i
  page[#page + 1] = {type = "TText", name = "game_line" .. i, x = 60, y = y, w = 220, h = 24, text = game[1],
    size = 16, color = {60, 36, 20}}
  page[#page + 1] = {type = "GQuestBookTaskTick", name = "game_tick" .. i, x = 30, y = y,
    image = "images/book/tick.png", task = game[2]}
end
Window(page)
