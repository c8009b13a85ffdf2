// The window for a learner who uses the keyboard or a screen reader: names of
// the controls, the menus' mnemonics.
#include "support/test_form.h"
#include "views/spin_edit.h"
#include "views/waveform_chart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using namespace tavrin;

namespace {

QString read_aloud(QWidget* widget, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what).trimmed() : QString();
}

bool inside(const QWidget* widget, const char* class_name)
{
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (p->inherits(class_name))
            return true;
    return false;
}

// A control that takes input or shows a value of its own: every edit, spin
// edit, combo box, table and chart, but not the parts that Qt builds inside
// a spin edit, a combo box or a table (its headers).
bool is_field(const QWidget* w)
{
    if (inside(w, "QAbstractSpinBox") || inside(w, "QComboBox") || inside(w, "QAbstractItemView"))
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const WaveformChart*>(w);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Every button has a name a screen reader can read; every field and chart
    // has an accessible name of its own. A table's corner button and headers
    // belong to the table, which carries the name.
    void every_control_has_a_name()
    {
        TestForm f;
        int buttons = 0, fields = 0;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            const QString what = QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
            if (qobject_cast<QAbstractButton*>(w) && !inside(w, "QAbstractItemView")) {
                ++buttons;
                QVERIFY2(!read_aloud(w).isEmpty(), qPrintable(what + " has no name"));
            } else if (is_field(w)) {
                ++fields;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(what + " has no accessible name"));
                // A combo box reads its choice as its name on Linux; it is named
                // by its caption, the label whose buddy it is, there.
                if (!qobject_cast<QComboBox*>(w))
                    QVERIFY2(read_aloud(w) == w->accessibleName(), qPrintable(what + ": " + read_aloud(w)));
            }
        }
        // 16 copy and print buttons, 8 zoom buttons, 2 simulation buttons, the
        // radio buttons of five groups; 40 byte view fields, 11 charts, 3
        // tables, 3 rich edits, 2 memos, the speed box, the combo box.
        QVERIFY2(buttons >= 26 + 4 * 3 + 2 + 6, qPrintable(QString::number(buttons)));
        QVERIFY2(fields >= 40 + 11 + 3 + 3 + 2 + 1 + 1, qPrintable(QString::number(fields)));
    }

    void zoom_buttons_say_what_they_do()
    {
        TestForm f;
        const auto buttons = f->findChildren<QPushButton*>();
        int zoom_in = 0, zoom_out = 0;
        for (QPushButton* b : buttons) {
            QString expected;
            if (b->objectName().endsWith(QStringLiteral("tengelynov"))) {
                expected = QStringLiteral("Nagyítás: az időtengely felére");
                ++zoom_in;
            } else if (b->objectName().endsWith(QStringLiteral("tengelycsok"))) {
                expected = QStringLiteral("Kicsinyítés: az időtengely kétszeresére");
                ++zoom_out;
            } else {
                continue;
            }
            QVERIFY(b->text().isEmpty()); // the glyph alone on the button
            QCOMPARE(b->toolTip(), expected);
            QCOMPARE(b->accessibleName(), expected);
            QCOMPARE(read_aloud(b), expected);
            // Which chart it zooms: the description names the chart's page.
            QVERIFY2(read_aloud(b, QAccessible::Description).startsWith(QStringLiteral("Grafikon: ")),
                     qPrintable(b->objectName()));
        }
        QCOMPARE(zoom_in, 4);
        QCOMPARE(zoom_out, 4);
    }

    // A byte view's fields read as the notation they show; their description
    // tells the ten views apart.
    void byte_view_fields_read_as_their_notation()
    {
        TestForm f;
        TForm1* w = f.form.get();
        QSet<QString> views;
        const QList<QList<QWidget*>> rows = {
            {w->tav_spi_acssz_uzemmod0_adat, w->tav_spi_acssz_uzemmod0_adath, w->tav_spi_acssz_uzemmod0_adatb,
             w->tav_spi_acssz_uzemmod0_adata},
            {w->tav_spi_acssz_uzemmod3_adat, w->tav_spi_acssz_uzemmod3_adath, w->tav_spi_acssz_uzemmod3_adatb,
             w->tav_spi_acssz_uzemmod3_adata},
            {w->tav_spi_acssz_d, w->tav_spi_acssz_dh, w->tav_spi_acssz_db, w->tav_spi_acssz_da},
            {w->tav_spi_acssz_acs_d, w->tav_spi_acssz_acs_dh, w->tav_spi_acssz_acs_db,
             w->tav_spi_acssz_acs_da},
            {w->tav_spi_avsz_m_d, w->tav_spi_avsz_m_dh, w->tav_spi_avsz_m_db, w->tav_spi_avsz_m_da},
            {w->tav_spi_avsz_s_d, w->tav_spi_avsz_s_dh, w->tav_spi_avsz_s_db, w->tav_spi_avsz_s_da},
            {w->tav_spi_avsz_mastervett_d, w->tav_spi_avsz_mastervett_dh, w->tav_spi_avsz_mastervett_db,
             w->tav_spi_avsz_mastervett_da},
            {w->tav_spi_avsz_slavevett_d, w->tav_spi_avsz_slavevett_dh, w->tav_spi_avsz_slavevett_db,
             w->tav_spi_avsz_slavevett_da},
        };
        const QStringList notations{"DEC", "HEX", "BIN", "ASCII"};
        for (const QList<QWidget*>& row : rows) {
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(row[i]->accessibleName(), notations[i]);
                QCOMPARE(row[i]->accessibleDescription(), row[0]->accessibleDescription());
            }
            views.insert(row[0]->accessibleDescription());
        }
        QCOMPARE(views.size(), rows.size());
        QCOMPARE(w->tav_spi_acssz_uzemmod3_adath->accessibleDescription(),
                 QString("Küldendő adat, Adatcsomag (üzemmód 3)"));
        QCOMPARE(w->tav_spi_avsz_slavevett_da->accessibleDescription(), QString("Érkezett adat, Slave"));
    }

    void charts_are_named_by_their_page()
    {
        TestForm f;
        QSet<QString> names;
        for (WaveformChart* chart : f->waveform_charts()) {
            QVERIFY(chart->accessibleName().startsWith(QStringLiteral("Grafikon: ")));
            names.insert(chart->accessibleName());
        }
        QCOMPARE(names.size(), 8);
        QCOMPARE(f->tav_spi_acssz_uzemmod2_chart->accessibleName(),
                 QString("Grafikon: Adatcsomag (üzemmód 2)"));
        QCOMPARE(f->tav_spi_avsz_chart->accessibleName(),
                 QString("Grafikon: Adatkommunikáció összefoglalása"));
        QCOMPARE(
            f->tav_spi_avsz_master_chart->accessibleDescription(),
            QString(
                "Sávok: Master vett adat (MISO), órajel (SCLK), Slave adatbit váltások, Master mintavétel"));
    }

    // Alt+P, Alt+S and Alt+G open the three menus; the captions read as before
    // apart from the underlined letter.
    void menus_open_with_their_mnemonics_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "Program kezelés";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << "SPI modul";
        QTest::newRow("Alt+G") << int(Qt::Key_G) << "Súgó";
    }
    void menus_open_with_their_mnemonics()
    {
        QFETCH(int, key);
        QFETCH(QString, caption);
        TestForm f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QMenu* menu = nullptr;
        for (QAction* a : f->MainMenu1->actions())
            if (QString(a->text()).remove(QLatin1Char('&')) == caption)
                menu = a->menu();
        QVERIFY(menu);
        QCOMPARE(QKeySequence::mnemonic(menu->title()), QKeySequence(Qt::ALT | Qt::Key(key)));

        QTest::keyClick(f.form.get(), Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        menu->close();
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
