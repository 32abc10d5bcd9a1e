#include "window/error_box.h"

#include <QGuiApplication>
#include <QMessageBox>

void ShowErrorBox(QWidget* Parent, const QString& Message)
{
    QMessageBox Box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), Message,
                    QMessageBox::Ok, Parent);
    Box.exec();
}
