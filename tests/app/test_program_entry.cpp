// The program entry as main() runs it: what it takes from the command line,
// the language of Qt's own texts, a working directory that is gone and a
// save beyond the file size limit.
#include "app/program.h"
#include "app/tavrin_application.h"
#include "support/test_form.h"
#include "views/waveform_chart.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace tavrin;

class TestProgramEntry : public QObject {
    Q_OBJECT
private slots:
    // main() below hands the application "-reverse", which would mirror the window.
    void qt_options_on_the_command_line_are_not_taken()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        RecordingDialogs dialogs;
        Qt::LayoutDirection direction = Qt::RightToLeft;
        QCOMPARE(
            run_program_main_closing_at_once(dialogs, [&](TForm1& f) { direction = f.layoutDirection(); }),
            0);
        QCOMPARE(direction, Qt::LeftToRight);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    // The tests run with LC_ALL=C.UTF-8: the system's language is no help.
    void qt_texts_come_out_in_hungarian()
    {
        RecordingDialogs dialogs;
        QCOMPARE(run_program_main_closing_at_once(dialogs), 0);
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                actions << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(actions.contains("&Másolás"), qPrintable(actions.join(" | ")));
        QVERIFY2(actions.contains("Összes kijelölése"), qPrintable(actions.join(" | ")));
        const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("Mégse"));
    }

    void starts_from_a_deleted_working_directory()
    {
        const QByteArray here = QFile::encodeName(QDir::currentPath());
        {
            QTemporaryDir gone;
            QCOMPARE(::chdir(QFile::encodeName(gone.path()).constData()), 0);
        }
        RecordingDialogs dialogs;
        int status = -1;
        try {
            status = run_program_main_closing_at_once(dialogs);
        } catch (const std::exception& e) {
            QVERIFY(::chdir(here.constData()) == 0);
            QFAIL(e.what());
        }
        QCOMPARE(::chdir(here.constData()), 0);
        QCOMPARE(status, 0);
        for (const auto& m : dialogs.messages)
            QCOMPARE(m.text, QString("Az adott fájl nem található!"));
    }

    // Beyond the limit the system sends SIGXFSZ, whose default is to end the
    // program with a core dump: the entry ignores it, so the save is refused
    // with the system's reason instead.
    void a_save_beyond_the_file_size_limit_is_refused_with_the_reason()
    {
        QTemporaryDir dir;
        RecordingDialogs dialogs;
        dialogs.save_answer = dir.filePath("abra.png");
        dialogs.save_filter_answer = "PNG kép (*.png)";
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const int status = run_program_main_closing_at_once(dialogs, [&](TForm1& f) {
            rlimit small = saved;
            small.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
            f.save_chart_image(f.tav_spi_acsszim);
            ::setrlimit(RLIMIT_FSIZE, &saved);
        });
        QCOMPARE(status, 0);
        QVERIFY(!dialogs.messages.empty());
        const auto& refusal = dialogs.messages.back();
        QCOMPARE(refusal.kind, MessageKind::error);
        QVERIFY2(refusal.text.endsWith("\n" + QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(refusal.text));
        QVERIFY(!QFile::exists(dir.filePath("abra.png")));
    }
};

int main(int argc, char** argv)
{
    // The program is started with a Qt option of the command line.
    char reverse[] = "-reverse";
    char* app_argv[] = {argv[0], reverse, nullptr};
    int app_argc = 2;
    TavrinApplication app(app_argc, app_argv);
    TestProgramEntry test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_program_entry.moc"
