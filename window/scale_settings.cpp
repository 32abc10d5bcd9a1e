/*
 * Rewrites Qt's scale variables in the process's own environment, making numeric factors whole and
 * keeping screen names and separators.
 */
#include "window/scale_settings.h"

#include "program/whole_scale.h"

#include <QList>
#include <QtGlobal>

namespace window {

QByteArray WholeScaleSetting(QByteArrayView Value)
{
    QByteArray Out;
    // Either factors alone or screen=factor entries, separated by semicolons.
    const QList<QByteArray> Entries = Value.toByteArray().split(';');
    for (qsizetype I = 0; I < Entries.size(); ++I) {
        if (I > 0) {
            Out += ';';
        }
        const QByteArray& Entry = Entries[I];
        // Without an '=' lastIndexOf gives -1, so Factor is 0 and the whole entry is tried as a
        // number; "DP-1=1.25" gives 5.
        const qsizetype Factor = Entry.lastIndexOf('=') + 1;
        bool IsNumber = false;
        const double Scale = Entry.mid(Factor).trimmed().toDouble(&IsNumber);
        Out += Entry.left(Factor);
        Out += IsNumber ? QByteArray::number(program::WholeScaleFactor(Scale)) : Entry.mid(Factor);
    }
    return Out;
}

void RoundScaleSettings()
{
    for (const char* Name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        // An unset variable must stay unset: qputenv would create it with an empty value.
        if (qEnvironmentVariableIsSet(Name)) {
            qputenv(Name, WholeScaleSetting(qgetenv(Name)));
        }
    }
}

} // namespace window
