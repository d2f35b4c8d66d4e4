# The demo's last spread opens only with the attic's ring; here a variable
# the scenario sets opens it, in the middle of a look into the book.
edit(cfg/missionscfg.xml [[</missions>]] [[  <mission name="mark_the_book">
    <tasks>
      <task name="leave_a_bookmark">
        <conditions>
          <marked type="flag" flag_name="book_marked" flag_value="true"/>
        </conditions>
      </task>
    </tasks>
    <results>
      <r type="unlock_page" page_ind="3"/>
    </results>
  </mission>
</missions>]])
