#include "window/unit1.h"

#include "program/form_settings.h"
#include "window/error_box.h"
#include "window/key_mapping.h"
#include "window/utf8.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>

namespace window {

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ScrollBox(new QScrollArea(this)), Image1(new FieldView(this)),
      Shared(Image1->Canvas(), Timer1, *this), Pads(Shared, Timer1)
{
    setWindowTitle(QString::fromUtf8(program::Caption.data(),
                                     static_cast<qsizetype>(program::Caption.size())));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Every key comes here: nothing inside may take the focus (a focused scroll area would
    // eat the arrows to scroll).
    setFocusPolicy(Qt::StrongFocus);

    auto* Sheet = new QWidget;
    Sheet->setFixedSize(program::SheetSize, program::SheetSize);
    Image1->setParent(Sheet);
    Image1->move(program::ImageMargin, program::ImageMargin);

    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->viewport()->setBackgroundRole(QPalette::Button);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->setWidget(Sheet);

    move(program::StoredLeft, program::StoredTop);
    resize(program::StoredClientWidth, program::StoredClientHeight);
    setFocus();

    connect(&Timer1.Timer(), &QTimer::timeout, this, &TForm1::Timer1Timer);
    FormCreate();
}

void TForm1::FormCreate()
{
    // Asked for its canvas, Image1 makes the first field.
    Image1->Canvas().FirstField();
    Shared.ShowTitle();
}

void TForm1::FormKeyDown(QKeyEvent* Key)
{
    Shared.KeyDown(VirtualKeyFor(*Key));
}

void TForm1::Timer1Timer()
{
    if (!Pads.BeforeTick()) {
        return;
    }
    {
        const FieldView::PaintBatch Batch(*Image1);
        Shared.Tick();
    }
    Pads.AfterTick();
}

void TForm1::ShowErrorBox(std::string_view Caption, std::string_view Message)
{
    window::ShowErrorBox(this, FromUtf8(Caption), FromUtf8(Message));
}

void TForm1::keyPressEvent(QKeyEvent* Event)
{
    FormKeyDown(Event);
}

// The scroll area fills the client area. Placed by hand rather than by a layout, which would
// ask the scroll area for its size hint and so load a font before the first paint.
void TForm1::resizeEvent(QResizeEvent* Event)
{
    ScrollBox->setGeometry(rect());
    QWidget::resizeEvent(Event);
}

} // namespace window
