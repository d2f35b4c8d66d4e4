-- The first chapter's end, unlocked when the attic's ring is taken.
Window{
  type = "TWindow", name = "container", x = 0, y = 0, w = 300, h = 400,
  {type = "TText", name = "heading", x = 20, y = 20, w = 260, h = 30, text = "Under the roof",
    size = 18, color = {60, 36, 20}, align = "center"},
  {type = "TText", name = "lines", x = 30, y = 70, w = 240, h = 80,
    text = "The ring was waiting under the roof. The first chapter is done.", size = 14, color = {60, 36, 20}, wrap = true},
  {type = "TImage", name = "ring_tick", x = 30, y = 160, image = "images/book/tick.png"},
  {type = "TText", name = "ring_line", x = 60, y = 160, w = 220, h = 24, text = "The ring", size = 16,
    color = {60, 36, 20}},
}
