// The help menu: after its message, the guide that comes with the program is
// handed to the desktop's viewer, from the first folder that holds it.
#include "app/installed_files.h"
#include "support/test_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

namespace {

// The exact text the help action must show, compared character for character, so any change to the
// wording in the program has to be made here too.
const QString help_message = QStringLiteral("A súgót a programhoz mellékelt pdf fájl tartalmazza.");

// Records the message and the opening in the order they happen.
class OrderDialogs : public RecordingDialogs {
public:
    // Each override logs its own name before forwarding to RecordingDialogs, so the base still
    // fills messages and opened_documents while this list keeps the order the two calls came in.
    QStringList events;
    void message(QWidget* parent, MessageKind kind, const QString& text) override
    {
        events << QStringLiteral("message");
        RecordingDialogs::message(parent, kind, text);
    }
    void open_document(const QString& file) override
    {
        events << QStringLiteral("open");
        RecordingDialogs::open_document(file);
    }
};

// A made-up installation: <root>/<place> for every place, each a folder that
// may receive the guide.
struct Places {
    // A QTemporaryDir removes itself when destroyed, so every Places, and so every data row,
    // starts from an empty tree.
    QTemporaryDir root;
    // mkpath also succeeds when the folder already exists, so calling this twice for one place is
    // harmless; QFile::encodeName keeps non-ASCII folder names intact on the way to a
    // std::filesystem::path.
    std::filesystem::path folder(const QString& place) const
    {
        QDir().mkpath(root.filePath(place));
        return QFile::encodeName(root.filePath(place)).toStdString();
    }
    // Returns an empty string when the guide cannot be opened or written, which the callers turn
    // into a failure; otherwise it returns the cleaned path, for comparison with the cleaned path
    // the dialogs receive.
    QString put_guide(const QString& place) const
    {
        folder(place);
        const QString file = QDir(root.filePath(place)).filePath(QString::fromLatin1(help_file_name));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write("%PDF-1.4\n") < 0)
            return {};
        return QDir::cleanPath(file);
    }
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void guide_opens_after_the_message_data()
    {
        QTest::addColumn<QStringList>("folders");    // where the program looks, in order
        QTest::addColumn<QStringList>("guides");     // where a guide lies
        QTest::addColumn<QStringList>("not_a_file"); // a folder named like the guide
        QTest::addColumn<QString>("opened");         // the place of the guide opened, empty = none

        // The order here is the search order: the folder beside the executable first, then the
        // data folder.
        const QStringList two{"bin", "share"};
        QTest::newRow("beside the executable") << two << QStringList{"bin"} << QStringList{} << "bin";
        QTest::newRow("only in the data folder") << two << QStringList{"share"} << QStringList{} << "share";
        QTest::newRow("the first folder wins")
            << two << QStringList{"bin", "share"} << QStringList{} << "bin";
        QTest::newRow("nowhere") << two << QStringList{} << QStringList{} << "";
        // Here bin holds a directory named like the guide, so the search has to pass it over and
        // take the real file in share.
        QTest::newRow("a folder of that name is no guide")
            << two << QStringList{"share"} << QStringList{"bin"} << "share";
        // A guide exists, but no folder is searched, so only the message appears.
        QTest::newRow("no folders at all") << QStringList{} << QStringList{"bin"} << QStringList{} << "";
    }

    void guide_opens_after_the_message()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, guides);
        QFETCH(QStringList, not_a_file);
        QFETCH(QString, opened);

        Places places;
        QVERIFY(places.root.isValid());
        QString expected;
        // expected is set only for the place the row names in opened; for the rows that open
        // nothing it stays empty.
        for (const QString& place : guides) {
            const QString file = places.put_guide(place);
            QVERIFY(!file.isEmpty());
            if (place == opened)
                expected = file;
        }
        // mkpath creates a directory at the path where the guide file would be.
        for (const QString& place : not_a_file)
            QVERIFY(QDir().mkpath(
                QDir(places.root.filePath(place)).filePath(QString::fromLatin1(help_file_name))));

        OrderDialogs dialogs;
        StartupEnvironment env;
        env.dialogs = &dialogs;
        env.descriptions.bases = {source_root()};
        // The folders reach the form in the row's order, which is what the first-folder-wins row
        // relies on.
        for (const QString& place : folders)
            env.help_folders.push_back(places.folder(place));
        TForm1 form(env);
        // Building the form alone must not show any message.
        QVERIFY(dialogs.messages.empty());

        form.Sgmegnyitsa1->trigger();
        QCOMPARE(int(dialogs.messages.size()), 1);
        QCOMPARE(dialogs.messages[0].kind, MessageKind::information);
        QCOMPARE(dialogs.messages[0].text, help_message);
        // The message is shown once in every case; only the opening depends on whether a guide was
        // found.
        if (opened.isEmpty()) {
            QCOMPARE(dialogs.events, QStringList{"message"});
            QVERIFY(dialogs.opened_documents.isEmpty());
        } else {
            // The braced list sits in parentheses because its comma would otherwise split the
            // macro's arguments.
            QCOMPARE(dialogs.events, (QStringList{"message", "open"}));
            QCOMPARE(dialogs.opened_documents.size(), 1);
            QCOMPARE(QDir::cleanPath(dialogs.opened_documents[0]), expected);
        }
    }

    void installed_copy_finds_its_guide_relative_to_its_executable()
    {
        // <prefix>/bin/tavrin-spi finds <prefix>/share/tavrin-spi/tavrin-spi-sugo.pdf,
        // wherever the prefix is.
        Places places;
        const QString guide = places.put_guide(QStringLiteral("prefix/share/tavrin-spi"));
        QVERIFY(!guide.isEmpty());
        // installed_data_folder derives the data folder from the bin folder, and the guide was put
        // at prefix/share/tavrin-spi, so the two must match.
        const std::filesystem::path bin = places.folder(QStringLiteral("prefix/bin"));
        const auto found = find_help_file({bin, installed_data_folder(bin)});
        QVERIFY(found.has_value());
        // equivalent compares the files themselves rather than their spellings, so a temporary
        // root reached through a symbolic link still matches.
        QVERIFY(std::filesystem::equivalent(*found, QFile::encodeName(guide).toStdString()));
        // With only bin to search, nothing is found: the data folder is reached only when it is
        // passed in.
        QVERIFY(!find_help_file({bin}).has_value());
    }
};

// A QApplication is built before the tests run, because the form is made of widgets.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestHelp test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_help.moc"
