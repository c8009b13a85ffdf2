/*
 * Starts a child process and waits for it with time limits, reads and writes whole files, and
 * gathers the text elements of an SVG drawing.
 */
#include "support/program_runs.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

namespace tavrin {

Run run_program(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                int timeout_ms)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(10000)) {
        r.err = "cannot start " + program.toUtf8();
        return r;
    }
    // With its input closed, a program that reads input sees end of file instead of waiting for
    // the whole time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeout_ms)) {
        p.kill();
        // Waits again after killing, so the process is reaped before QProcess goes out of scope.
        p.waitForFinished();
        r.err = program.toUtf8() + " did not finish";
        return r;
    }
    // A crash gives -1 even though the process ran, matching the other failed runs.
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write_all(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure, not only a file that cannot be opened.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList svg_texts(const QByteArray& svg)
{
    QStringList texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("text"))
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return texts;
}

} // namespace tavrin
