/*
 * Shows a modal error box; exec runs its own event loop, so timers still fire meanwhile.
 */
#include "window/error_box.h"

#include <QMessageBox>

namespace window {

void ShowErrorBox(QWidget* Parent, const QString& Caption, const QString& Message)
{
    QMessageBox Box(QMessageBox::Critical, Caption, Message, QMessageBox::Ok, Parent);
    Box.exec();
}

} // namespace window
