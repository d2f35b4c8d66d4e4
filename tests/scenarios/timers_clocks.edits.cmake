# Played with the hazards' clocks cut short.
include(${CMAKE_CURRENT_LIST_DIR}/../support/short_timers.cmake)
# The demo has no scroll quest any more; its clock is watched through the
# mission that once started it, put back in its place.
edit(cfg/missionscfg.xml [[  <mission name="down_to_the_pond">
    <tasks>
      <task name="reach_the_pond">
        <conditions>
          <there type="scene_enter" scene_id="pond"/>
        </conditions>
      </task>
    </tasks>
  </mission>]]
     [[  <mission name="the_scroll_by_the_pond">
    <tasks>
      <task name="find_the_scroll">
        <conditions>
          <there type="scene_enter" scene_id="pond"/>
        </conditions>
        <results>
          <r type="greece_catapult_scroll_quest" task_timer_action="start"/>
        </results>
      </task>
      <task name="too_late_for_the_scroll">
        <conditions>
          <late type="flag" flag_name="scroll_late" flag_value="true"/>
        </conditions>
        <results>
          <r type="greece_catapult_scroll_quest" task_timer_action="complete"/>
        </results>
      </task>
    </tasks>
  </mission>]])
