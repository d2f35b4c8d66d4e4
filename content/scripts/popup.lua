-- The popup in which short messages to the player show ("Game saved").
Window{
  type = "GPopup", name = "popup", x = 250, y = 2, w = 300, h = 44,
  {type = "TImage", name = "popup_bg", x = 0, y = 0, image = "images/ui/popup.png"},
  {type = "TText", name = "popup_text", x = 0, y = 12, w = 300, h = 24,
    size = 16, color = {250, 236, 200}, align = "center"},
}
