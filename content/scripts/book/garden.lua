-- The garden at night, beyond the study's window.
Window{
  type = "TWindow", name = "container", x = 0, y = 0, w = 300, h = 400,
  {type = "TText", name = "heading", x = 20, y = 20, w = 260, h = 30, text = "The night garden",
    size = 18, color = {60, 36, 20}, align = "center"},
  {type = "TImage", name = "plate", x = 30, y = 60, image = "images/book/plate_garden.png"},
  -- Each line ticked once its task is done; the lines lie on the plate's
  -- dark night, so they are written in its moon's pale colour.
  {type = "TText", name = "pond_line", x = 60, y = 268, w = 200, h = 24, text = "The pond down the lane",
    size = 16, color = {243, 226, 168}},
  {type = "GQuestBookTaskTick", name = "pond_tick", x = 34, y = 268, image = "images/book/tick.png",
    task = "reach_the_pond"},
  {type = "TText", name = "shears_line", x = 60, y = 298, w = 200, h = 24, text = "The shears in the study",
    size = 16, color = {243, 226, 168}},
  {type = "GQuestBookTaskTick", name = "shears_tick", x = 34, y = 298, image = "images/book/tick.png",
    task = "take_the_shears"},
  {type = "TText", name = "rope_line", x = 60, y = 328, w = 200, h = 24, text = "The workshop's rope cut",
    size = 16, color = {243, 226, 168}},
  {type = "GQuestBookTaskTick", name = "rope_tick", x = 34, y = 328, image = "images/book/tick.png",
    task = "cut_it"},
}
