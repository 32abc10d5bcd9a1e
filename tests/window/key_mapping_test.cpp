/*
 * Checks that window::VirtualKeyFor turns a Qt key event into the right duel key code, or 0 for a
 * key with no use in the game. A table of rows gives the key, modifiers, scan code and text of a
 * press, and one test body builds the event from each row. The rows pin the rules together: a
 * letter goes by its physical place when there is a scan code and by its character when there is
 * none, and plus and minus count on the keypad alone.
 */
#include "duel/key_codes.h"
#include "window/key_mapping.h"

#include <QKeyEvent>
#include <QTest>
#include <cstdint>

// Key presses as X11 delivers them (scan codes) and as the offscreen platform does (none).
class KeyMappingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before MapsKeyPress and runs that once per row. Values must be streamed
    // in the order and types of the columns, hence the int casts and the U suffixes.
    void MapsKeyPress_data()
    {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Modifiers");
        QTest::addColumn<quint32>("ScanCode");
        QTest::addColumn<QString>("Text");
        QTest::addColumn<int>("Expected");

        const int None = Qt::NoModifier;
        const int Shift = Qt::ShiftModifier;
        const int Keypad = Qt::KeypadModifier;

        QTest::newRow("space") << int(Qt::Key_Space) << None << 65U << " " << int(duel::VK_SPACE);
        QTest::newRow("space, no scan code")
            << int(Qt::Key_Space) << None << 0U << " " << int(duel::VK_SPACE);
        QTest::newRow("left") << int(Qt::Key_Left) << None << 113U << "" << int(duel::VK_LEFT);
        QTest::newRow("up") << int(Qt::Key_Up) << None << 111U << "" << int(duel::VK_UP);
        QTest::newRow("right") << int(Qt::Key_Right) << None << 114U << "" << int(duel::VK_RIGHT);
        QTest::newRow("down") << int(Qt::Key_Down) << None << 116U << "" << int(duel::VK_DOWN);
        // A held modifier does not stop an arrow from steering.
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << 113U << ""
                                  << int(duel::VK_LEFT);
        QTest::newRow("ctrl+down")
            << int(Qt::Key_Down) << int(Qt::ControlModifier) << 116U << "" << int(duel::VK_DOWN);
        // Scan code 80 is also sent for the keypad's 8, which maps to 0 below, so here Qt's key
        // decides and not the scan code.
        QTest::newRow("keypad up, num lock off")
            << int(Qt::Key_Up) << Keypad << 80U << "" << int(duel::VK_UP);

        QTest::newRow("w, US") << int(Qt::Key_W) << None << 25U << "w" << int(duel::VK_W);
        QTest::newRow("a, US") << int(Qt::Key_A) << None << 38U << "a" << int(duel::VK_A);
        QTest::newRow("s, US") << int(Qt::Key_S) << None << 39U << "s" << int(duel::VK_S);
        QTest::newRow("d, US") << int(Qt::Key_D) << None << 40U << "d" << int(duel::VK_D);
        QTest::newRow("W, caps lock") << int(Qt::Key_W) << None << 25U << "W" << int(duel::VK_W);
        QTest::newRow("shift+d") << int(Qt::Key_D) << Shift << 40U << "D" << int(duel::VK_D);
        // Qt gives a Cyrillic letter's key as the code point of its capital: 0x426 is Ц even when
        // the text is a small ц. Scan code 25 makes it VK_W, as in the US rows.
        QTest::newRow("ц, Russian") << 0x426 << None << 25U << "ц" << int(duel::VK_W);
        QTest::newRow("ф, Russian") << 0x424 << None << 38U << "ф" << int(duel::VK_A);
        QTest::newRow("ы, Russian") << 0x42B << None << 39U << "ы" << int(duel::VK_S);
        QTest::newRow("в, Russian") << 0x412 << None << 40U << "в" << int(duel::VK_D);
        QTest::newRow("Ц, Russian, caps lock") << 0x426 << None << 25U << "Ц" << int(duel::VK_W);
        // The physical key decides: on AZERTY the key in W's place says Z.
        QTest::newRow("z in W's place") << int(Qt::Key_Z) << None << 25U << "z" << int(duel::VK_W);
        QTest::newRow("q in A's place") << int(Qt::Key_Q) << None << 38U << "q" << int(duel::VK_A);
        // ... and a letter W, A, S or D printed on another key does not steer.
        QTest::newRow("a in Q's place") << int(Qt::Key_A) << None << 24U << "a" << 0;
        QTest::newRow("w in Z's place") << int(Qt::Key_W) << None << 52U << "w" << 0;

        // Scan code 0 says nothing of the place, so the letter itself has to do: W, or the Russian
        // letter on the same key.
        QTest::newRow("w, no scan code") << int(Qt::Key_W) << None << 0U << "w" << int(duel::VK_W);
        QTest::newRow("a, no scan code") << int(Qt::Key_A) << None << 0U << "a" << int(duel::VK_A);
        QTest::newRow("ц, no scan code") << 0x426 << None << 0U << "ц" << int(duel::VK_W);
        QTest::newRow("ф, no scan code") << 0x424 << None << 0U << "ф" << int(duel::VK_A);
        QTest::newRow("ы, no scan code") << 0x42B << None << 0U << "ы" << int(duel::VK_S);
        QTest::newRow("в, no scan code") << 0x412 << None << 0U << "в" << int(duel::VK_D);
        QTest::newRow("й is no steering key") << 0x419 << None << 24U << "й" << 0;

        QTest::newRow("keypad plus")
            << int(Qt::Key_Plus) << Keypad << 86U << "+" << int(duel::VK_ADD);
        QTest::newRow("keypad minus")
            << int(Qt::Key_Minus) << Keypad << 82U << "-" << int(duel::VK_SUBTRACT);
        // With no scan code, the keypad modifier is what still tells this plus from the main one.
        QTest::newRow("keypad plus, offscreen")
            << int(Qt::Key_Plus) << Keypad << 0U << "+" << int(duel::VK_ADD);
        // The main keyboard's plus and minus do not change the speed.
        QTest::newRow("main minus") << int(Qt::Key_Minus) << None << 20U << "-" << 0;
        QTest::newRow("main plus") << int(Qt::Key_Plus) << Shift << 21U << "+" << 0;
        QTest::newRow("main equals") << int(Qt::Key_Equal) << None << 21U << "=" << 0;
        QTest::newRow("keypad 8") << int(Qt::Key_8) << Keypad << 80U << "8" << 0;
        QTest::newRow("unknown key") << int(Qt::Key_unknown) << None << 0U << "" << 0;
    }

    void MapsKeyPress()
    {
        QFETCH(int, Key);
        QFETCH(int, Modifiers);
        QFETCH(quint32, ScanCode);
        QFETCH(QString, Text);
        QFETCH(int, Expected);

        // The two zeros are the native virtual key and native modifiers, which no row varies.
        const QKeyEvent Event(QEvent::KeyPress, Key, Qt::KeyboardModifiers(Modifiers), ScanCode, 0,
                              0, Text);
        QCOMPARE(int(window::VirtualKeyFor(Event)), Expected);

        // The same press as an auto-repeat, the last argument being true, must map to the same
        // code.
        const QKeyEvent Repeat(QEvent::KeyPress, Key, Qt::KeyboardModifiers(Modifiers), ScanCode, 0,
                               0, Text, true);
        QCOMPARE(int(window::VirtualKeyFor(Repeat)), Expected);
    }
};

QTEST_GUILESS_MAIN(KeyMappingTest)
#include "key_mapping_test.moc"
