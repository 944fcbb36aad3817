#pragma once

#include <string>

// The display of the Xvfb that the x11 test main started for the whole run (":N"); DISPLAY and
// QT_QPA_PLATFORM=xcb are set to it before the QApplication is made.
const std::string &x11TestDisplay();
