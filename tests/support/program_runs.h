#pragma once

// Running the program's tools as a user does, and reading what they write.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tavrin {

// How a run ended: the exit status (-1 when the program could not start,
// crashed or did not finish in time) and everything it wrote.
struct Run {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

Run run_program(const QString& program, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                int timeout_ms = 60000);

// A whole file, or nothing when it cannot be read.
QByteArray read_all(const QString& path);
// Writes a whole file; false when it cannot.
bool write_all(const QString& path, const QByteArray& bytes);

// The texts an SVG drawing shows, in the order it draws them.
QStringList svg_texts(const QByteArray& svg);

} // namespace tavrin
