# SPDX-License-Identifier: MIT
# GTKWave script for screenshot.sh: the trace's signals, records as their four fields, numbers in
# signed decimal, the triple's three truth values in binary, the whole time range in view.
set records {counter either flags}
set shown [list top.bus]
foreach r $records {
  foreach f {first second third fourth} { lappend shown top.$r.$f }
}
gtkwave::addSignalsFromList $shown
gtkwave::highlightSignalsFromList {top.counter.third[5:0] top.counter.fourth[11:0] top.either.third[5:0]}
gtkwave::/Edit/Data_Format/Signed_Decimal
gtkwave::/Edit/UnHighlight_All
gtkwave::highlightSignalsFromList {top.flags.fourth[2:0]}
gtkwave::/Edit/Data_Format/Binary
gtkwave::/Edit/UnHighlight_All
gtkwave::/Time/Zoom/Zoom_Full
