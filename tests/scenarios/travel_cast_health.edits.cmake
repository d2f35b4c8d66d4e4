# Played with the hazards' clocks cut short.
include(${CMAKE_CURRENT_LIST_DIR}/../support/short_timers.cmake)
# The poison outlasts the wait for the air to run low.
edit(cfg/compositeactionscfg.xml [[<a type="poison" time_to_die="2"/>]] [[<a type="poison" time_to_die="5"/>]])
