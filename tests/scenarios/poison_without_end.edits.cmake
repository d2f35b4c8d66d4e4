# Played with the hazards' clocks cut short.
include(${CMAKE_CURRENT_LIST_DIR}/../support/short_timers.cmake)
# The old keep without its own poison's end, so that the poison runs out in
# a world that has none.
edit(worlds/old_keep/world.xml [[    <scene name="end_poison" path="old_keep/end_poison.xml"/>
]] [[]])
