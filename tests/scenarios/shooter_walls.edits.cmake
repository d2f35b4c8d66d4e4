# A range that lists its wall thirty times, as another content tree may list
# many walls: each takes the holes, none is meant to be seen.
set(wall [[<wall visual="shooter_wall" x="0" y="0" hole="hole1"/>]])
string(REPEAT "${wall}\n          " 30 walls)
edit(layouts/home/range.xml "${wall}" "${walls}")
