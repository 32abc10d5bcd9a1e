#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace window {

// Qt takes the scale factors given in the environment (QT_SCALE_FACTOR, and
// QT_SCREEN_SCALE_FACTORS as some desktops set it for 150 %) as they stand, where it rounds a
// screen's own scale to a whole factor: 1.5 would make field pixels of 1 and 2 screen pixels in
// turn. The program rounds them too, before Qt reads them.

// One setting's value with every factor in it whole: "1.5" gives "2", "HDMI-1=1.5;DP-1=1.25"
// gives "HDMI-1=2;DP-1=1". What is not a number is left as it is, for Qt to judge.
QByteArray WholeScaleSetting(QByteArrayView Value);

// Rounds both settings in the program's own environment. Called before the application
// exists, which reads them.
void RoundScaleSettings();

} // namespace window
