#!/usr/bin/env bash
# Draws the end screens (the story ended, the skylight reached too early,
# the air running out on the Vethra or under the water, the poison in each
# world) and the two masks that lead to it and away from it:
# the attic's skylight and the end screen's "wake up" door. Needs
# ImageMagick's convert. The outputs are small and committed; run this again
# after changing a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "make-game-over-art.sh: needs ImageMagick's convert" >&2; exit 1; }

png() { convert "$@" -depth 8 -strip "$out"; }

# A night sky seen from the ground, words on what happened, and the box
# that wakes the player in the lower middle (300,440 to 500,520), where the
# mask lies, saying where.
serif=DejaVu-Serif
sans=DejaVu-Sans
end_screen() {  # end_screen OUT SKY_BOTTOM TITLE TEXT BOX_LINE
  out=$1
  # The sky is lightest at its bottom, under every word above the ground.
  python3 scripts/contrast.py '#e8ce96' "$2" 40 "$out: the title"
  python3 scripts/contrast.py '#d8d0c0' "$2" 18 "$out: the words"
  python3 scripts/contrast.py '#f4e4b8' '#6a4a2a' 14 "$out: the box"
  png -size 800x600 gradient:'#05060f'-"$2" \
    -fill '#e8e0c0' -draw "circle 620,140 650,140" \
    -fill '#0a0a14' -draw "rectangle 0,470 800,600" \
    -font $serif -pointsize 40 -fill '#e8ce96' -gravity north -annotate +0+190 "$3" \
    -font $sans -pointsize 18 -fill '#d8d0c0' -annotate +0+260 "$4" -gravity northwest \
    -fill '#6a4a2a' -stroke '#d9b77a' -strokewidth 3 -draw "roundrectangle 300,440 500,520 10,10" \
    -stroke none -font $sans -pointsize 22 -fill '#f4e4b8' -gravity north -annotate +0+450 'Wake up' \
    -pointsize 14 -annotate +0+484 "$5" \
    -define png:color-type=2
}
# Each end has its own sky, so that no two screens can be told apart only
# by their words: a scenario reads which one shows by its colour.
end_screen content/images/scenes/the_end.png '#10304a' 'Not yet' \
  'The night sky waits, but the games of the house are not all won yet.' 'and play on at home'
end_screen content/images/scenes/the_end_story.png '#1a1030' 'The End' \
  'Every game of the house is won, and its story is told. The night sky is yours.' 'and play on at home'
end_screen content/images/scenes/the_end_vethra.png '#301020' 'Out of breath' \
  'The Vethra'"'"'s thin air was not enough, and you fainted under its sky.' 'on the Vethra'"'"'s first field'
end_screen content/images/scenes/end_under_water.png '#0a3a3a' 'Out of breath' \
  'The air under the water ran out before you came up again.' 'and try again at home'
poison_text='The poison worked faster than any cure you found.'
end_screen content/images/scenes/end_poison.png '#2a3a0a' 'Poisoned' "$poison_text" 'and try again at home'
end_screen content/images/scenes/end_poison_vethra.png '#2a3a0a' 'Poisoned' "$poison_text" \
  'on the Vethra'"'"'s first field'
end_screen content/images/scenes/end_poison_keep.png '#2a3a0a' 'Poisoned' "$poison_text" 'in the old keep'"'"'s hall'
out=content/images/masks/the_end_wake.png
png -size 200x80 xc:white -define png:color-type=6
out=content/images/masks/attic_skylight.png
png -size 90x60 xc:white -define png:color-type=6
