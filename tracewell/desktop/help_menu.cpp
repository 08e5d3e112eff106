/*
 * Adds a Help menu with an About item and a Notes item. Each opens a modal message box in the
 * workspace's current language. aboutText builds rich text: a heading, the version, a summary and
 * a table of keyboard keys, with every inserted string HTML-escaped. notesText joins, one per
 * line, the captions of the panel controls whose object names begin with "Label".
 */
#include "desktop/help_menu.hpp"

#include "app/keyboard_keys.hpp"
#include "foundations/texts.hpp"
#include "app/version.hpp"
#include "desktop/command_panel.hpp"
#include "desktop/main_window.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>

namespace tracewell {

namespace {

// Escaping stops characters such as < or & in translations or key names from being read as markup
// by the rich-text box.
QString escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

HelpMenu::HelpMenu(MainWindow& window) : QObject(&window), window_(window)
{
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName("Aide1");
    QAction* about = menu->addAction(QString());
    about->setObjectName("Apropos1");
    about->setShortcut(QKeySequence::HelpContents);
    // With AboutRole, Qt can move the item into the application menu on macOS.
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &HelpMenu::showAbout);
    QAction* notes = menu->addAction(QString());
    notes->setObjectName("Notes1");
    connect(notes, &QAction::triggered, this, &HelpMenu::showNotes);
}

void HelpMenu::showNotes()
{
    const int32_t langue = window_.workspace().langue;
    QMessageBox box(&window_);
    box.setObjectName("NotesBox");
    box.setWindowTitle(QString::fromStdString(tracewell::tr(Text::NotesItem, langue)));
    box.setText(notesText(langue));
    box.exec();
}

QString notesText(int32_t langue)
{
    QStringList lines;
    for (const CaptionedControl& control : captionedPanelControls())
        if (QString(control.objectName).startsWith("Label"))
            lines << QString::fromStdString(tracewell::tr(control.caption, langue)).trimmed();
    return lines.join('\n');
}

void HelpMenu::showAbout()
{
    const int32_t langue = window_.workspace().langue;
    QMessageBox box(&window_);
    box.setObjectName("AboutBox");
    box.setWindowTitle(QString::fromStdString(tracewell::tr(Text::AboutItem, langue)));
    box.setTextFormat(Qt::RichText);
    box.setText(aboutText(langue));
    box.setIconPixmap(window_.windowIcon().pixmap(64, 64));
    box.exec();
}

QString aboutText(int32_t langue)
{
    QString html = "<h3>Zorvane &mdash; Tracewell</h3><p>" + escaped(tracewell::tr(Text::AboutVersion, langue)) + " " +
                   escaped(programVersion()) + "</p><p>" + escaped(tracewell::tr(Text::AboutSummary, langue)) + "</p><p><b>" +
                   escaped(tracewell::tr(Text::AboutKeys, langue)) + "</b></p><table cellspacing=\"2\">";
    for (const KeyLine& line : keyboardKeys(langue))
        html += "<tr><td style=\"padding-right:12px\"><b>" + escaped(line.keys) + "</b></td><td>" + escaped(line.does) +
                "</td></tr>";
    return html + "</table>";
}

}  // namespace tracewell
