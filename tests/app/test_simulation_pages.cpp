// The program builds its two simulation pages just after the window's first
// frame. Nothing may tell such a window from one whose constructor built every
// page: the same controls with the same properties, names and Tab order, the
// same pictures on every page, the same handlers, and no way for input or a
// change of page to reach the pages before they exist.
#include "app/clock_text.h"
#include "app/program.h"
#include "app/tavrin_application.h"
#include "app/tform1.h"
#include "support/recording_dialogs.h"
#include "support/test_form.h"
#include "views/waveform_chart.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMetaProperty>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace tavrin;

namespace {

LocalDateTime fixed_now()
{
    return LocalDateTime{2026, 3, 14, 9, 26, 53, 7};
}

struct Window {
    RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;

    explicit Window(bool pages_after_first_frame, std::vector<std::filesystem::path> bases = {source_root()})
    {
        StartupEnvironment env;
        env.dialogs = &dialogs;
        env.descriptions.bases = std::move(bases);
        env.now = fixed_now;
        env.simulation_pages_after_first_frame = pages_after_first_frame;
        form = std::make_unique<TForm1>(env);
    }
    TForm1* operator->() const { return form.get(); }
};

// What a property holds, as text; pointers to other objects say nothing
// comparable between two windows.
QString property_text(const QObject& object, const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (type.flags() & (QMetaType::PointerToQObject | QMetaType::IsPointer))
        return QStringLiteral("<pointer>");
    QString text;
    QDebug(&text) << property.read(&object);
    // Icons and pictures print the key of their cache, an identity of the object.
    static const QRegularExpression cache_key(QStringLiteral("cacheKey=0x[0-9a-f]+"));
    return text.replace(cache_key, QStringLiteral("cacheKey"));
}

// Every object under the window, in the order of its children, with every
// readable property.
QStringList describe(const QObject& object, const QString& path = {})
{
    const QString here = path + QLatin1Char('/') + QString::fromLatin1(object.metaObject()->className()) +
                         QLatin1Char(':') + object.objectName();
    QStringList lines;
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Of two windows on show, one alone is active and has the focus; the
        // clocks of two windows tick at their own moments.
        const QByteArray name = property.name();
        if (name == "isActiveWindow" || name == "focus" || name == "remainingTime")
            continue;
        if (property.isReadable())
            lines << here + QLatin1Char('.') + QString::fromLatin1(property.name()) + QLatin1Char('=') +
                         property_text(object, property);
    }
    for (const QObject* child : object.children())
        lines << describe(*child, here);
    return lines;
}

// The widgets Tab visits, in order, by where they stand.
QStringList tab_order(TForm1& window)
{
    QStringList order;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) {
            QString where;
            for (QWidget* p = w; p && p != &window; p = p->parentWidget())
                where.prepend(QStringLiteral("/%1:%2").arg(QString::fromLatin1(p->metaObject()->className()),
                                                           p->objectName()));
            order << where;
        }
    return order;
}

// Makes the page at index of the named tab widget the one on show, with
// every tab widget around it turned to the page that holds it.
void show_page(TForm1& window, const QString& tabs_name, int index)
{
    auto* tabs = window.findChild<QTabWidget*>(tabs_name);
    QVERIFY2(tabs, qPrintable(tabs_name));
    tabs->setCurrentIndex(index);
    for (QWidget* page = tabs; page && page != &window; page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            if (auto* outer = qobject_cast<QTabWidget*>(stack->parentWidget()))
                outer->setCurrentWidget(page);
}

QImage picture(TForm1& window)
{
    QApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

class TestSimulationPages : public QObject {
    Q_OBJECT
private slots:
    // Built after the first frame, the pages hold the same controls with the
    // same properties, in the same Tab order, and show the same pictures on
    // every page as when the constructor builds them; the same click gives the
    // same result.
    void pages_after_the_first_frame_equal_pages_built_at_once()
    {
        Window at_once(false);
        Window late(true);
        QVERIFY(at_once->simulation_pages_built());
        QVERIFY(!late->simulation_pages_built());
        QVERIFY(!late->tav_spi_avsz_szimleir);

        late->show();
        at_once->show();
        QVERIFY(QTest::qWaitForWindowExposed(late.form.get()));
        QTRY_VERIFY(late->simulation_pages_built());
        QVERIFY(QTest::qWaitForWindowExposed(at_once.form.get()));

        QCOMPARE(describe(*late.form), describe(*at_once.form));
        QCOMPARE(tab_order(*late.form), tab_order(*at_once.form));
        QCOMPARE(late.dialogs.messages.size(), at_once.dialogs.messages.size());

        const QList<QTabWidget*> all_tabs = at_once->findChildren<QTabWidget*>();
        QVERIFY(all_tabs.size() >= 5);
        for (const QTabWidget* tabs : all_tabs)
            for (int i = 0; i < tabs->count(); ++i) {
                show_page(*at_once.form, tabs->objectName(), i);
                show_page(*late.form, tabs->objectName(), i);
                const QImage expected = picture(*at_once.form);
                QVERIFY2(picture(*late.form) == expected,
                         qPrintable(QStringLiteral("%1 page %2").arg(tabs->objectName()).arg(i)));
            }

        for (Window* w : {&at_once, &late}) {
            show_page(*w->form, QStringLiteral("PageControl16"), 1);
            QTest::mouseClick((*w)->tav_spi_acssz_szim, Qt::LeftButton);
            show_page(*w->form, QStringLiteral("PageControl21"), 3);
            QTest::mouseClick((*w)->tav_spi_avsz_szim, Qt::LeftButton);
        }
        QCOMPARE(picture(*late.form), picture(*at_once.form));
        show_page(*at_once.form, QStringLiteral("PageControl16"), 1);
        show_page(*late.form, QStringLiteral("PageControl16"), 1);
        QCOMPARE(picture(*late.form), picture(*at_once.form));
        QCOMPARE(describe(*late.form), describe(*at_once.form));
    }

    // Input to any widget before the pages have come builds them before the
    // widget sees it, so no handler finds a page missing.
    void input_first_builds_the_pages_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("key") << 0;
        QTest::newRow("mouse press") << 1;
        QTest::newRow("wheel") << 2;
        QTest::newRow("context menu") << 3;
    }
    void input_first_builds_the_pages()
    {
        QFETCH(int, input);
        Window late(true);
        QComboBox* box = late->tav_spi_infobox;
        QVERIFY(!late->simulation_pages_built());
        bool pages_there_when_seen = false;
        // The widget's own view of the event: the pages must be there by then.
        struct Seer : QObject {
            TForm1* form;
            bool* seen;
            QEvent::Type type;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == type)
                    *seen = form->simulation_pages_built();
                return false;
            }
        } seer;
        seer.form = late.form.get();
        seer.seen = &pages_there_when_seen;
        switch (input) {
        case 0:
            seer.type = QEvent::KeyPress;
            box->installEventFilter(&seer);
            QTest::keyClick(box, Qt::Key_Down);
            break;
        case 1:
            seer.type = QEvent::MouseButtonPress;
            box->installEventFilter(&seer);
            QTest::mousePress(box, Qt::LeftButton);
            QTest::mouseRelease(box, Qt::LeftButton);
            break;
        case 2: {
            seer.type = QEvent::Wheel;
            box->installEventFilter(&seer);
            QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            break;
        }
        case 3: {
            seer.type = QEvent::ContextMenu;
            box->installEventFilter(&seer);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(box, &menu);
            break;
        }
        }
        QVERIFY(late->simulation_pages_built());
        QVERIFY(pages_there_when_seen);
    }

    // A simulation page put on show before the pages have come (a menu
    // command, a tab, a program's own call) shows its controls once they come.
    void a_page_put_on_show_first_shows_its_controls_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Adatcsomag szimuláció") << 1;
        QTest::newRow("Adásvétel szimuláció") << 2;
    }
    void a_page_put_on_show_first_shows_its_controls()
    {
        QFETCH(int, page);
        Window at_once(false);
        Window late(true);
        late->show();
        at_once->show();
        QVERIFY(!late->simulation_pages_built());
        late->tav_spi_pc->setCurrentIndex(page);
        at_once->tav_spi_pc->setCurrentIndex(page);
        QVERIFY(late->simulation_pages_built());
        QVERIFY(QTest::qWaitForWindowExposed(late.form.get()));
        QVERIFY(QTest::qWaitForWindowExposed(at_once.form.get()));
        QWidget* control = page == 1 ? static_cast<QWidget*>(late->tav_spi_acssz_uzemmod0_chart)
                                     : static_cast<QWidget*>(late->tav_spi_avsz_szimleir);
        QVERIFY(control->isVisible());
        QCOMPARE(picture(*late.form), picture(*at_once.form));
    }

    // The start-up's description step decides alone whether the start warns,
    // also about the text of a page still to come; the text comes with its page.
    void the_description_step_covers_the_page_to_come_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("warned");
        const QString a = QStringLiteral("spi_adatcsomag.rtf");
        const QString t = QStringLiteral("spi_topologia.rtf");
        const QString s = QStringLiteral("spi_szimulacio.rtf");
        QTest::newRow("all three") << QStringList{a, t, s} << false;
        QTest::newRow("the simulation text missing") << QStringList{a, t} << true;
        QTest::newRow("the first missing") << QStringList{t, s} << true;
    }
    void the_description_step_covers_the_page_to_come()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, warned);
        DescriptionFolder folder(files);
        Window at_once(false, {folder.path()});
        Window late(true, {folder.path()});
        QCOMPARE(late.dialogs.messages.size(), warned ? 1u : 0u);
        QCOMPARE(at_once.dialogs.messages.size(), late.dialogs.messages.size());
        late->complete_simulation_pages();
        QCOMPARE(late->tav_spi_avsz_szimleir->toPlainText(), at_once->tav_spi_avsz_szimleir->toPlainText());
        QCOMPARE(late->tav_spi_avsz_szimleir->textCursor().position(), 0);
        QCOMPARE(late.dialogs.messages.size(), at_once.dialogs.messages.size());
    }

    // A window closed before its pages have come ends cleanly, and the pages
    // never come: nothing is left waiting for a window that is gone.
    void a_window_closed_before_its_pages_ends_cleanly()
    {
        auto late = std::make_unique<Window>(true);
        (*late)->show();
        (*late)->close();
        late.reset();
        QApplication::processEvents();
        QTest::qWait(20);
    }
};

int main(int argc, char** argv)
{
    TavrinApplication app(argc, argv);
    use_window_look(app);
    TestSimulationPages test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_simulation_pages.moc"
