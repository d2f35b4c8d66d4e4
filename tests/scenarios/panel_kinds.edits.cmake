# The demo has no full-screen scene of its own: the attic is made one, its
# hatch low, where the room's strip would be.
edit(layouts/home/attic.xml [[    <state>]] [[    <state type="full_screen">]])
edit(layouts/home/attic.xml [[x="340" y="436" caption="cap_hatch"]] [[x="340" y="520" caption="cap_hatch"]])
