#pragma once

#include <QString>

class QWidget;

namespace window {

// The box an error the program goes on after is shown in: the message under the title Caption,
// with an OK button. Returns when it is closed.
void ShowErrorBox(QWidget* Parent, const QString& Caption, const QString& Message);

} // namespace window
