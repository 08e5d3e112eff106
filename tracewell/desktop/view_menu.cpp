/*
 * Builds the View menu on the window's menu bar. Most items call a ViewOptions setter when
 * toggled, which stores the choice and emits changed. The fit and size items zoom through the
 * window, and the fit tick follows the options back.
 */
#include "desktop/view_menu.hpp"

#include "desktop/main_window.hpp"
#include "desktop/view_options.hpp"

#include "desktop/qt_ui.hpp"
#include "foundations/texts.hpp"
#include "model/workspace.hpp"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>

namespace tracewell {

namespace {

// A checkable item with empty text, named `name` and ticked as `on`; the caller connects it.
QAction* checkItem(QMenu* menu, const char* name, bool on)
{
    QAction* item = menu->addAction(QString());
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(on);
    return item;
}

}  // namespace

ViewMenu::ViewMenu(MainWindow& window, ViewOptions& options) : QObject(&window)
{
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName("Affichage1");

    connect(checkItem(menu, "Couleurparclasse1", options.classColours()), &QAction::toggled, &options,
            &ViewOptions::setClassColours);
    connect(checkItem(menu, "Remplirlespolygones1", options.fillPolygons()), &QAction::toggled, &options,
            &ViewOptions::setFillPolygons);
    QAction* names = checkItem(menu, "Afficherlesclasses1", options.classNames());
    names->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(names, &QAction::toggled, &options, &ViewOptions::setClassNames);
    menu->addSeparator();

    QAction* fit = checkItem(menu, "Ajuster1", options.fit());
    fit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Connected on triggered, not toggled: setChecked from the changed handler below fires no
    // triggered, so bringing the tick in line zooms nothing. The value passed is the new tick: on
    // fits, off returns to 100 percent.
    connect(fit, &QAction::triggered, &window, [&window](bool on) {
        if (on)
            window.zoomToFit();
        else
            window.zoomTo(100);
    });
    // Keeps the tick on options.fit() after every change of the options, whoever made it.
    connect(&options, &ViewOptions::changed, fit, [fit, &options] { fit->setChecked(options.fit()); });
    QAction* actualSize = menu->addAction(QString());
    actualSize->setObjectName("Taillereelle1");
    actualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    connect(actualSize, &QAction::triggered, &window, [&window] { window.zoomTo(100); });
    menu->addSeparator();

    // Ticked from the start and connected to nothing here; shapesPanelItem hands it out.
    shapesPanel_ = checkItem(menu, "Panneaudesformes1", true);
    connect(checkItem(menu, "Dispositionclassique1", options.classicLayout()), &QAction::toggled, &options,
            &ViewOptions::setClassicLayout);
    QAction* nextUnlabelled = menu->addAction(QString());
    nextUnlabelled->setObjectName("Imagesuivantesansforme1");
    nextUnlabelled->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextUnlabelled, &QAction::triggered, &window, &MainWindow::showNextUnlabelled);
    menu->addSeparator();

    // Taken at the next opening of a folder: the pictures above it are left out before any decoding.
    QAction* largest = menu->addAction(QString());
    largest->setObjectName("Taillemaximaledesimages1");
    connect(largest, &QAction::triggered, &window, [&window, &options] {
        bool ok = false;
        // From 1 to 100000 megapixels in steps of 10, starting at the current value; a cancelled
        // dialog changes nothing.
        const int megapixels = QInputDialog::getInt(
            &window, productName, QString::fromStdString(tracewell::tr(Text::LargestPicturePrompt, window.workspace().langue)),
            options.largestPictureMegapixels(), 1, 100'000, 10, &ok);
        if (!ok)
            return;
        options.setLargestPictureMegapixels(megapixels);
        // Widened before multiplying: 100000 megapixels is 1e11 pixels, beyond a 32-bit int.
        window.workspace().largestPicturePixels = int64_t{megapixels} * 1'000'000;
    });
}

}  // namespace tracewell
