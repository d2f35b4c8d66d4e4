#pragma once
// Fonts by name: fonts/fonts.xml in the content maps names to TTF files;
// unknown names and a missing map fall back to DejaVu Sans.

#include "TMath.h"
#include "TTexture.h"
#include "str.h"

class TFont {
 public:
  // Renders text into a new texture (transparent background). `wrapWidth` > 0
  // wraps at that many pixels. Empty text gives an empty texture.
  static TTextureRef RenderText(const str& font, int size, TColor32 colour, const str& text,
                                int wrapWidth = 0);
  // Size in pixels of the text as one line.
  static TPoint MeasureText(const str& font, int size, const str& text);
  // The text as one line within `width` px less `margin` at each side (clear
  // of a frame drawn at the edges): the text itself when it fits there; else
  // shortened to fit: its beginning, "..." and an end that tells apart names
  // alike but for their ends (its last short words, its trailing
  // parenthesised groups such as "(quick) (2)", or else its last
  // characters); "..." alone when nothing more fits, and nothing when not
  // even that. Cut before whole characters.
  static str Shorten(const str& font, int size, const str& text, int width, int margin = 0);
  // The longest end of the text, from a whole character on, that fits
  // `width` px as one line: what a field being typed into shows.
  static str KeepEnd(const str& font, int size, const str& text, int width);
  static void Shutdown();
};
