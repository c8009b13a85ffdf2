// Start-up of the main window: screen check, description texts, init_views,
// status bar, menu commands and the program entry.
#include "app/clock_text.h"
#include "app/program.h"
#include "app/tavrin_application.h"
#include "support/pdf_pages.h"
#include "support/test_form.h"
#include "views/colours.h"
#include "views/panel.h"
#include "views/string_grid.h"
#include "views/waveform_chart.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace tavrin;

namespace {
// Warning text that the form reports when a description file cannot be read. The description tests
// count exactly this text.
const QString not_found = QStringLiteral("Az adott fájl nem található!");

// Counts the recorded messages whose kind and text both match. Each match adds the bool as 1, so
// one warning with this text plus one information message gives 1.
int count_messages(const RecordingDialogs& d, MessageKind kind, const QString& text)
{
    int n = 0;
    for (const auto& m : d.messages)
        n += (m.kind == kind && m.text == text);
    return n;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Builds a form with the default description bases. The empty message list shows that the
    // start was not refused and that no description file was missing.
    void window_frame()
    {
        TestForm f;
        QCOMPARE(f->windowTitle(), QString("ZEPRA TAVRIN-SPI"));
        QVERIFY(!f->start_refused());
        QVERIFY(f.dialogs.messages.empty());
        // The client area has a fixed size. The status bar checked below ends at 787 + 19 = 806,
        // the bottom edge of this area.
        QCOMPARE(f->centralWidget()->size(), QSize(1177, 806));
        // Equal minimum and maximum sizes are what keep the learner from resizing the window.
        QCOMPARE(f->minimumSize(), f->maximumSize()); // not resizable
        const Qt::WindowFlags flags = f->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f->windowType(), Qt::Window); // a tool window would leave the task bar
        QCOMPARE(f->StatusBar1->geometry(), QRect(0, 787, 1177, 19));
        QCOMPARE(f->status_panels[0]->text(), QString("ZEPRA TAVRIN-SPI"));
        QCOMPARE(f->status_panels[1]->text(), QString("V1.0"));
        // The third panel holds the date with dots, the time, four spaces, one word for the day
        // and two trailing spaces. The test below shows the exact text for a fixed clock.
        QVERIFY(f->status_panels[2]->text().contains(
            QRegularExpression(R"(^\d{4}\.\d{2}\.\d{2} \d{2}:\d{2}:\d{2}    \S+  $)")));
        // The clock panel is rewritten from this timer once a second. The next test depends on it
        // staying active.
        QCOMPARE(f->ido_kiir->interval(), 1000);
        QVERIFY(f->ido_kiir->isActive());
        QCOMPARE(f->tav_spi_pc->count(), 3);
        QCOMPARE(f->tav_spi_pc->tabText(0), QString("Topológiai leírás"));
        QCOMPARE(f->tav_spi_pc->tabText(1), QString("Adatcsomag szimuláció"));
        QCOMPARE(f->tav_spi_pc->tabText(2), QString("Adásvétel szimuláció"));
        // Both tab controls start on their first page.
        QCOMPARE(f->tav_spi_pc->currentIndex(), 0);
        QCOMPARE(f->tav_spi_infobox->currentIndex(), 0);
    }

    // Injects the clock through env.now. The lambda captures t by reference, so assigning t after
    // construction changes what the next timer tick reads.
    void clock_refreshes_on_every_tick()
    {
        RecordingDialogs dialogs;
        StartupEnvironment env;
        env.dialogs = &dialogs;
        env.descriptions.bases = {source_root()};
        LocalDateTime t{2011, 1, 13, 14, 5, 9, 5};
        env.now = [&t] { return t; };
        TForm1 form(env);
        QCOMPARE(form.status_panels[2]->text(), QString("2011.01.13 14:05:09    csütörtök  "));
        t = {2011, 1, 16, 9, 5, 3, 1};
        // The running timer picks the new time up within a second.
        QTRY_COMPARE_WITH_TIMEOUT(form.status_panels[2]->text(), QString("2011.01.16 09:05:03    vasárnap  "),
                                  2500);
    }

    void init_views_results()
    {
        TestForm f;
        // Each of the three simulation series starts with 9 points at x = 0…8, all at y = 0.1,
        // with no colour of their own.
        for (ChartSeries* s : {f->tav_spi_acssz_ds, f->tav_spi_avsz_m_ds, f->tav_spi_avsz_s_ds}) {
            QCOMPARE(s->count(), 9);
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(s->points()[i].x, double(i));
                QCOMPARE(s->points()[i].y, 0.1);
                QVERIFY(!s->points()[i].colour.has_value());
            }
        }
        // cell takes the column first and the row second. Row 0 holds the three headings, and
        // every body row from 1 up to row_count - 1 is empty in all three columns.
        for (StringGrid* g : {f->tav_spi_acssz_csadatok, f->tav_spi_avsz_mastervett_eredmenytabla,
                              f->tav_spi_avsz_slavevett_eredmenytabla}) {
            QCOMPARE(g->cell(0, 0), QString("Nr."));
            QCOMPARE(g->cell(1, 0), QString("Típus"));
            QCOMPARE(g->cell(2, 0), QString("Ért."));
            for (int r = 1; r < g->row_count(); ++r)
                for (int c = 0; c < 3; ++c)
                    QVERIFY(g->cell(c, r).isEmpty());
        }
        // The two indicators start in the data colour and the idle colour.
        QCOMPARE(f->tav_spi_avsz_szmagy_adat->colour(), to_qcolor(colour::data));
        QCOMPARE(f->tav_spi_avsz_szmagy_var->colour(), to_qcolor(colour::idle));
        // The four single-mode charts show the byte 0: a level data line and the mode's clock.
        const WaveformChart* charts[] = {f->tav_spi_acssz_uzemmod0_chart, f->tav_spi_acssz_uzemmod1_chart,
                                         f->tav_spi_acssz_uzemmod2_chart, f->tav_spi_acssz_uzemmod3_chart};
        // The data line, series 0, stays level at 2.1 over its 11 points. The clock, series 1,
        // starts at 1.1 for modes 0 and 1 and at 1.9 for modes 2 and 3, matching the idle clock
        // level of SPI modes 2 and 3. Series 2 has 27 points.
        for (int mode = 0; mode < 4; ++mode) {
            const auto& series = charts[mode]->model().series;
            QCOMPARE(series[0].points().size(), std::size_t(11));
            for (const auto& p : series[0].points())
                QCOMPARE(p.y, 2.1);
            QCOMPARE(series[1].points().size(), std::size_t(19));
            QCOMPARE(series[1].points().front().y, mode < 2 ? 1.1 : 1.9);
            QCOMPARE(series[2].points().size(), std::size_t(27));
        }
    }

    // Each row lists the files placed in the folder, whether one warning is expected and the three
    // texts the editors should show. A missing topology or simulation file falls back to a fixed
    // built-in text.
    void description_loading_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("info_text");
        QTest::addColumn<QString>("topology_text");
        QTest::addColumn<QString>("simulation_text");
        const QStringList all{"spi_adatcsomag.rtf", "spi_topologia.rtf", "spi_szimulacio.rtf",
                              "spi_adatatvitelbeall.rtf"};
        QTest::newRow("all files") << all << false << "spi_adatcsomag.rtf tartalma"
                                   << "spi_topologia.rtf tartalma"
                                   << "spi_szimulacio.rtf tartalma";
        // With no files at all, the info editor stays empty, and a single warning is still the
        // only message.
        QTest::newRow("folder missing") << QStringList{} << true << ""
                                        << "SPI topológiai leírás"
                                        << "SPI szimuláció leírás";
        // The first failure ends the step: the simulation text is not even tried.
        QTest::newRow("only the topology missing") << QStringList{"spi_adatcsomag.rtf", "spi_szimulacio.rtf"}
                                                   << true << "spi_adatcsomag.rtf tartalma"
                                                   << "SPI topológiai leírás"
                                                   << "SPI szimuláció leírás";
        // A missing simulation file is the last step to fail, so both earlier texts are already
        // loaded.
        QTest::newRow("only the simulation text missing")
            << QStringList{"spi_adatcsomag.rtf", "spi_topologia.rtf"} << true << "spi_adatcsomag.rtf tartalma"
            << "spi_topologia.rtf tartalma"
            << "SPI szimuláció leírás";
    }
    void description_loading()
    {
        QFETCH(QStringList, present);
        QFETCH(bool, warned);
        QFETCH(QString, info_text);
        QFETCH(QString, topology_text);
        QFETCH(QString, simulation_text);
        // The folder holds an inf subfolder with only the listed files, each containing "<name>
        // tartalma".
        DescriptionFolder folder(present);
        // The folder is the only place searched, so nothing outside it can satisfy a missing file.
        TestForm f({folder.path()});
        // The total count and the not_found count must both equal the expected number, so the
        // warning is the only message.
        QCOMPARE(int(f.dialogs.messages.size()), warned ? 1 : 0);
        QCOMPARE(count_messages(f.dialogs, MessageKind::warning, not_found), warned ? 1 : 0);
        QCOMPARE(f->tav_spi_inf_re->toPlainText().trimmed(), info_text);
        QCOMPARE(f->tav_spi_top_re->toPlainText().trimmed(), topology_text);
        QCOMPARE(f->tav_spi_avsz_szimleir->toPlainText().trimmed(), simulation_text);
        // All three description editors stay read-only whatever was loaded.
        for (QTextEdit* e : {f->tav_spi_inf_re, f->tav_spi_top_re, f->tav_spi_avsz_szimleir})
            QVERIFY(e->isReadOnly());
    }

    void descriptions_beside_the_program_are_found()
    {
        // The working directory has no "inf"; the second place does.
        DescriptionFolder empty;
        // The bases are tried in order. The empty first base gives no warning because the second
        // one holds the files.
        DescriptionFolder beside({"spi_adatcsomag.rtf", "spi_topologia.rtf", "spi_szimulacio.rtf"});
        TestForm f({empty.path(), beside.path()});
        QVERIFY(f.dialogs.messages.empty());
        QCOMPARE(f->tav_spi_top_re->toPlainText().trimmed(), QString("spi_topologia.rtf tartalma"));
    }

    // The file system names files in bytes; a folder name that is no UTF-8
    // (here "leírás" in Latin-2) must still lead to the files in it.
    void descriptions_in_a_folder_named_in_latin2()
    {
        DescriptionFolder folder(
            {"spi_adatcsomag.rtf", "spi_topologia.rtf", "spi_szimulacio.rtf", "spi_adatatvitelbeall.rtf"});
        const std::filesystem::path latin2 = folder.path() / std::string("le\xEDr\xE1s");
        std::filesystem::create_directory(latin2);
        // Qt's own clean-up cannot name it either.
        const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> remove(
            &latin2, [](const std::filesystem::path* p) { std::filesystem::remove_all(*p); });
        // Moves inf so that the byte-named path is the only way to the files.
        std::filesystem::rename(folder.path() / "inf", latin2 / "inf");
        TestForm f({latin2});
        QVERIFY(f.dialogs.messages.empty());
        QCOMPARE(f->tav_spi_inf_re->toPlainText().trimmed(), QString("spi_adatcsomag.rtf tartalma"));
        QCOMPARE(f->tav_spi_top_re->toPlainText().trimmed(), QString("spi_topologia.rtf tartalma"));
        QCOMPARE(f->tav_spi_avsz_szimleir->toPlainText().trimmed(), QString("spi_szimulacio.rtf tartalma"));
        // Changing the info box index and then calling the change handler by hand reloads the info
        // editor with the fourth file, from the same base that was found at start.
        f->tav_spi_infobox->setCurrentIndex(1);
        f->tav_spi_infoboxChange();
        QVERIFY(f.dialogs.messages.empty());
        QCOMPARE(f->tav_spi_inf_re->toPlainText().trimmed(), QString("spi_adatatvitelbeall.rtf tartalma"));
    }

    // The working directory, the program's folder, the data folder of an
    // installed copy beside it (<prefix>/bin and <prefix>/share/tavrin-spi),
    // then the data folder the program was built for.
    void where_descriptions_are_looked_for()
    {
        // Converting through UTF-16 keeps a non-ASCII program path intact in
        // std::filesystem::path.
        const std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdU16String();
        const std::vector<std::filesystem::path> expected{std::filesystem::current_path(), exe_dir,
                                                          exe_dir.parent_path() / "share" / "tavrin-spi",
                                                          TAVRIN_DATA_DIR};
        // The comparison is of the whole vector, so both the order and the count of four bases are
        // fixed.
        QCOMPARE(StartupEnvironment::default_descriptions().bases, expected);
    }

    void menu_commands()
    {
        TestForm f;
        // Selects a sub-page first, so the test can show that switching the main pages leaves it
        // alone.
        f->PageControl21->setCurrentIndex(3);
        f->Adatcsomagszimulci5->trigger();
        QCOMPARE(f->tav_spi_pc->currentIndex(), 1);
        f->Adsvtelszimulci4->trigger();
        QCOMPARE(f->tav_spi_pc->currentIndex(), 2);
        QCOMPARE(f->PageControl21->currentIndex(), 3); // the sub-page last shown stays
        // Help and About each record one message. Only the first message's kind is checked.
        f->Sgmegnyitsa1->trigger();
        f->Nvjegy1->trigger();
        QCOMPARE(int(f.dialogs.messages.size()), 2);
        QCOMPARE(f.dialogs.messages[0].kind, MessageKind::information);
        QCOMPARE(f.dialogs.messages[0].text, QString("A súgót a programhoz mellékelt pdf fájl tartalmazza."));
        QCOMPARE(f.dialogs.messages[1].text, QString("ZEPRA TAVRIN-SPI V1.00 kommunikációs szimulátor"));
        f->Nyomtatbelltsai1->trigger();
        // The recording dialogs count printer set-ups instead of opening a real dialog.
        QCOMPARE(f.dialogs.printer_setups, 1);
        // Exit is bound to Alt+F4.
        QCOMPARE(f->Kilps1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
        const QStringList menus{"Program kezelés", "SPI modul", "Súgó"};
        QStringList shown;
        for (QAction* a : f->MainMenu1->actions())
            shown << QString(a->text()).remove(QLatin1Char('&')); // the caption, its mnemonic mark aside
        QCOMPARE(shown, menus);
    }

    // "Nyomtató beállításai" lets the learner choose the printer; the print
    // command then prints there.
    void printer_setup_chooses_the_printer_of_the_print_command()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("abra.pdf");
        TestForm f;
        // The set-up hook sends the printer to a PDF file, so the print command's output can be
        // read back and its pages counted.
        f.dialogs.setup_printer = [&pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        f->Nyomtatbelltsai1->trigger();
        QCOMPARE(f.dialogs.printer_setups, 1);
        QVERIFY(!QFile::exists(pdf)); // setting up prints nothing
        // Makes the recording print dialog accept, so the print command goes on to print.
        f.dialogs.confirm_print = true;
        f->tav_spi_avsz_nezetnyomtat->click();
        QCOMPARE(f.dialogs.print_dialogs, 1);
        QVERIFY(f.dialogs.messages.empty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The printed view fits on exactly one page.
        QCOMPARE(pdf_page_count(file.readAll()), 1);
    }

    void the_printer_setup_dialog_offers_the_printers()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("beallitas.pdf");
        QPrinter printer;
        QString shown;
        QStringList printers;
        // printer_setup blocks in a modal dialog, so the timer fires inside that dialog's event
        // loop, 50 ms later, and operates the dialog from there.
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            shown = modal ? QString(modal->metaObject()->className()) : QString();
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            auto* choice = dialog ? dialog->findChild<QComboBox*>("printers") : nullptr;
            auto* file_name = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
            // When the expected child widgets are missing, the dialog is closed so that
            // printer_setup returns. The checks below then fail instead of the test hanging.
            if (!choice || !file_name || !buttons) {
                if (modal)
                    modal->close();
                return;
            }
            for (int i = 0; i < choice->count(); ++i)
                printers << choice->itemText(i);
            choice->setCurrentIndex(choice->count() - 1); // printing into a PDF file comes last
            file_name->setText(pdf);
            // OK stores the PDF output choice and the file name in printer.
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        QtDialogs dialogs;
        dialogs.printer_setup(nullptr, printer);
        QCOMPARE(shown, QString("QPrintDialog"));
        QVERIFY(!printers.isEmpty());
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), pdf);
        // Setting up alone writes no file.
        QVERIFY(!QFile::exists(pdf));
    }

    void exit_command_closes_the_window()
    {
        TestForm f;
        f->show();
        // Waits until the window is really shown, so its hiding afterwards can be observed.
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f->Kilps1->trigger();
        QVERIFY(!f->isVisible());
    }

    void program_runs_and_ends_with_zero()
    {
        RecordingDialogs dialogs;
        // The whole program runs, closes its window at once and returns exit code 0.
        QCOMPARE(run_program_closing_at_once(dialogs), 0);
        QVERIFY(dialogs.messages.empty());
    }

    void an_exception_while_the_window_is_created_ends_with_a_failure()
    {
        RecordingDialogs dialogs;
        // The injected clock throws while the window is being built. The program returns 1 and
        // shows one error message carrying what().
        QCOMPARE(run_program_closing_at_once(
                     dialogs, []() -> LocalDateTime { throw std::runtime_error("nincs óra"); }),
                 1);
        QCOMPARE(int(dialogs.messages.size()), 1);
        QCOMPARE(dialogs.messages[0].kind, MessageKind::error);
        QCOMPARE(dialogs.messages[0].text, QString("nincs óra"));
        // An object that is no exception is shown with an empty message.
        dialogs.messages.clear();
        // A thrown int has no what(), so the message text is empty.
        QCOMPARE(run_program_closing_at_once(dialogs, []() -> LocalDateTime { throw 42; }), 1);
        QCOMPARE(dialogs.messages.at(0).text, QString());
    }

    void an_exception_in_a_handler_is_shown_and_the_program_runs_on()
    {
        auto* app = qobject_cast<TavrinApplication*>(QCoreApplication::instance());
        RecordingDialogs dialogs;
        // The application reports handler exceptions through its dialogs. They are set to null
        // again before the checks, so a failed check leaves no dangling pointer behind.
        app->set_dialogs(&dialogs);
        QObject thrower;
        // The exception is thrown from a queued call inside the event loop that qWait runs.
        // Reaching the checks at all shows that it did not end the process.
        QTimer::singleShot(0, &thrower, [] { throw std::runtime_error("hiba a kezelőben"); });
        QTest::qWait(20);
        app->set_dialogs(nullptr);
        QCOMPARE(int(dialogs.messages.size()), 1);
        QCOMPARE(dialogs.messages[0].kind, MessageKind::error);
        QCOMPARE(dialogs.messages[0].text, QString("hiba a kezelőben"));
    }
};

int main(int argc, char** argv)
{
    // The application object is a TavrinApplication, which the handler test casts the instance to.
    TavrinApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_startup.moc"
