// What the start does not do: work a learner may never need waits until it
// is asked for. Seen from the plugins the process has loaded, so the check
// reads /proc/self/maps and runs on Linux.
#include "app/program.h"
#include "app/tavrin_application.h"
#include "support/test_form.h"

#include <QFile>
#include <QtTest>

using namespace tavrin;

namespace {

// The Qt plugin folders the process has loaded a library from.
QStringList loaded_plugin_kinds()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable")};
    QStringList kinds;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int plugins = line.indexOf("/plugins/");
        if (plugins < 0)
            continue;
        const int start = plugins + int(qstrlen("/plugins/"));
        const QString kind = QString::fromUtf8(line.mid(start, line.indexOf('/', start) - start));
        if (!kinds.contains(kind))
            kinds << kind;
    }
    return kinds;
}

} // namespace

class TestStartupWork : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/proc/self/maps")))
            QSKIP("no /proc/self/maps to see the loaded plugins in");
    }

    // Up to the first frame of the window, the start loads the platform's
    // own plugins and no others: no print support (the printer is made on
    // first use) and no image format plugin (the pictures come drawn by the
    // build, and the icons that Qt reads from image files are fetched when
    // first drawn).
    void the_first_frame_needs_no_print_support_and_no_image_plugin()
    {
        RecordingDialogs dialogs;
        QStringList at_first_frame;
        QCOMPARE(run_program_main_closing_at_once(dialogs,
                                                  [&](TForm1& f) {
                                                      QVERIFY(QTest::qWaitForWindowExposed(&f));
                                                      f.repaint();
                                                      at_first_frame = loaded_plugin_kinds();
                                                  }),
                 0);
        QVERIFY2(at_first_frame.contains(QStringLiteral("platforms")), qPrintable(at_first_frame.join(' ')));
        QVERIFY2(!at_first_frame.contains(QStringLiteral("printsupport")),
                 qPrintable(at_first_frame.join(' ')));
        QVERIFY2(!at_first_frame.contains(QStringLiteral("imageformats")),
                 qPrintable(at_first_frame.join(' ')));
    }

    // The printer set-up makes the printer, with the system's print support.
    void the_printer_set_up_brings_the_print_support()
    {
        RecordingDialogs dialogs;
        QCOMPARE(run_program_main_closing_at_once(dialogs, [](TForm1& f) { f.Nyomtatbelltsai1->trigger(); }),
                 0);
        QCOMPARE(dialogs.printer_setups, 1);
        QVERIFY2(loaded_plugin_kinds().contains(QStringLiteral("printsupport")),
                 qPrintable(loaded_plugin_kinds().join(' ')));
    }
};

int main(int argc, char** argv)
{
    TavrinApplication app(argc, argv);
    TestStartupWork test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup_work.moc"
