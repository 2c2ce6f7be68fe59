# SPDX-License-Identifier: MIT
# GTKWave script for screenshot.sh: the whole time range in view (the save file that the example
# writes lists the signals, their formats and translate filters).
gtkwave::/Time/Zoom/Zoom_Full
