-- The end of the story, open from a new game: the roof under the moon, and
-- the way out through it once every game is won.
Window{
  type = "TWindow", name = "container", x = 0, y = 0, w = 300, h = 400,
  {type = "TText", name = "heading", x = 20, y = 20, w = 260, h = 30, text = "The night sky",
    size = 18, color = {60, 36, 20}, align = "center"},
  {type = "TImage", name = "plate", x = 30, y = 60, image = "images/book/plate_attic.png"},
  {type = "TText", name = "lines", x = 40, y = 364, w = 220, h = 36,
    text = "With every game won, climb out through the skylight.", size = 13, color = {60, 36, 20}, wrap = true},
  {type = "GQuestBookTaskTick", name = "end_tick", x = 260, y = 366, image = "images/book/tick.png",
    task = "reach_the_end"},
}
