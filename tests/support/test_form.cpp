#include "support/test_form.h"

#include "app/clock_text.h"
#include "app/program.h"
#include "app/tavrin_application.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <fstream>

namespace tavrin {

std::filesystem::path source_root()
{
    return std::filesystem::path(TAVRIN_SOURCE_ROOT);
}

TestForm::TestForm(std::vector<std::filesystem::path> bases)
{
    StartupEnvironment env;
    env.dialogs = &dialogs;
    env.descriptions.bases = bases.empty() ? std::vector<std::filesystem::path>{source_root()} : bases;
    form = std::make_unique<TForm1>(env);
}

DescriptionFolder::DescriptionFolder(const QStringList& files)
{
    QDir(dir.path()).mkpath(QStringLiteral("inf"));
    for (const QString& name : files)
        write(name, name + QStringLiteral(" tartalma"));
}

void DescriptionFolder::write(const QString& name, const QString& text) const
{
    std::ofstream out((dir.path() + "/inf/" + name).toStdString(), std::ios::binary | std::ios::trunc);
    out << "{\\rtf1\\ansi\\ansicpg1250 " << text.toStdString() << "\\par}";
}

namespace {

// Runs the entry; as soon as its event loop runs, the window acts and closes.
int closing_at_once(const std::function<int(TavrinApplication&)>& entry,
                    const std::function<void(TForm1&)>& before_closing)
{
    auto* app = qobject_cast<TavrinApplication*>(QCoreApplication::instance());
    if (!app)
        return -1;
    // A context object, so that a window that never opens leaves no timer behind.
    QObject context;
    QTimer::singleShot(0, &context, [&before_closing] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TForm1*>(w)) {
                // The program builds its simulation pages after the first
                // frame, or at the first input; a test that reaches into the
                // window has them built first, as a learner's first click
                // would. Without one the window closes before they come.
                if (before_closing) {
                    form->complete_simulation_pages();
                    before_closing(*form);
                }
                form->Kilps1->trigger();
            }
    });
    return entry(*app);
}

} // namespace

int run_program_closing_at_once(RecordingDialogs& dialogs, std::function<LocalDateTime()> now)
{
    StartupEnvironment env;
    env.dialogs = &dialogs;
    env.descriptions.bases = {source_root()};
    env.now = std::move(now);
    return closing_at_once([&env](TavrinApplication& app) { return run_program(app, env); }, {});
}

int run_program_main_closing_at_once(RecordingDialogs& dialogs,
                                     const std::function<void(TForm1&)>& before_closing)
{
    return closing_at_once([&dialogs](TavrinApplication& app) { return program_main(app, dialogs); },
                           before_closing);
}

} // namespace tavrin
