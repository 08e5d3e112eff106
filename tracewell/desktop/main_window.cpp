/*
 * Builds the main window: command area, zoom panel, filtered image list, scrollable canvas and
 * shapes panel, with menus and helper objects for editing, hovering, outline tools, work keeping
 * and folder checking attached to it. Commands go through runCommand, runUiCommand and
 * runReporting, which show any escaped exception as an error and then refresh. refresh compares
 * the workspace's folder, image count and current image with what was last shown and reloads the
 * list or the picture only when they differ. The saved language is read at the first activation
 * and written when chosen or at close. A startup request runs on the event loop after that first
 * activation.
 */
#include "desktop/main_window.hpp"

#include "app/language_file.hpp"
#include "app/open_folder_command.hpp"
#include "app/preset_dialogs_ui.hpp"
#include "app/recovery_file.hpp"
#include "desktop/edit_menu.hpp"
#include "desktop/canvas_stage.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/command_panel.hpp"
#include "desktop/compact_bar.hpp"
#include "desktop/editing_wiring.hpp"
#include "desktop/outline_tools.hpp"
#include "desktop/focus_after_dialogs.hpp"
#include "desktop/first_start_label.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/help_menu.hpp"
#include "desktop/hover_wiring.hpp"
#include "desktop/image_list.hpp"
#include "desktop/in_place_saving.hpp"
#include "desktop/long_work_progress.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/radio_group.hpp"
#include "desktop/shapes_panel.hpp"
#include "desktop/view_menu.hpp"
#include "desktop/view_options.hpp"
#include "editing/canvas_actions.hpp"
#include "desktop/wheel_scrolling.hpp"
#include "desktop/work_keeping.hpp"
#include "formats/via/via_import.hpp"
#include "io/app_folder.hpp"
#include "io/image_folder.hpp"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tracewell {

namespace {

constexpr int windowFontPixels = 11;  // 8 points at 96 dots per inch
constexpr int statusMessageMs = 8000;  // how long a passing message stays in the status bar

QFrame* panel(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// The next zoom of a Ctrl+wheel step: a quarter more or less, at least one percent.
int steppedZoom(int zoom, int delta)
{
    // Rounded outward so each step moves. For example, 100 goes up to 125 and down to 80; 3 goes
    // up to 4; 1 goes down to 0, which the clamp holds at 1. The ±1 fallback applies only when
    // rounding leaves the zoom unchanged.
    const int next = delta > 0 ? static_cast<int>(std::ceil(zoom * 1.25)) : static_cast<int>(std::floor(zoom / 1.25));
    return std::clamp(next == zoom ? zoom + (delta > 0 ? 1 : -1) : next, 1, 10000);
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent) : QMainWindow(parent), options_(std::move(options))
{
    new FocusAfterDialogs(this);
    setObjectName("TForm1");
    setWindowTitle("Zorvane - Tracewell, image labelling for machine learning");
    // The captions were laid out for a narrow sans-serif: take one where the system has it.
    QFont windowFont = font();
    windowFont.setFamilies({"Tahoma", "DejaVu Sans Condensed", "Liberation Sans Narrow", "Arial", windowFont.family()});
    windowFont.setPixelSize(windowFontPixels);
    setFont(windowFont);
    resize(1334, 803);

    viewOptions_ = new ViewOptions(options_.settingsFile, options_.compactByDefault, this);
    // Megapixels are turned into pixels in 64 bits, so a large setting cannot overflow int.
    ws_.largestPicturePixels = int64_t{viewOptions_->largestPictureMegapixels()} * 1'000'000;
    // ui_ must exist before actions_, whose context holds *ui_; actions_ must exist before
    // buildWindow, whose canvas takes *actions_.
    ui_ = std::make_unique<QtUi>(this, ws_,
                                 QtUi::Hooks{[this] { refreshView(); }, [this](const std::string& t) { showProgress(t); }});
    actions_ = std::make_unique<CanvasActions>(EditingContext{ws_, *ui_, nullptr});
    buildWindow();
    buildMenu();
    workKeeping_ = new WorkKeeping(*this, options_.recoveryFolder.empty() ? recoveryFolder() : options_.recoveryFolder,
                                   options_.autosaveTick);
    // workKeeping_ observes the changes made through runCommand.
    setChangeObserver(workKeeping_);
    editMenu_ = new EditMenu(*this, *workKeeping_);
    auto* viewMenu = new ViewMenu(*this, *viewOptions_);
    connect(viewMenu->shapesPanelItem(), &QAction::toggled, shapesPanel_, &QWidget::setVisible);
    new HelpMenu(*this);
    connectControls();
    auto* editing = new EditingWiring(*this);
    new HoverWiring(*this);
    outlineTools_ = new OutlineTools(*this);
    connectCommandButtons(*this, *editing);

    // feu makes languageChosen return at once, so this first index neither counts as the user's
    // choice nor writes the language file.
    feu = true;
    radioGroup2_->setItemIndex(0);
    feu = false;
    radioGroup1_->setItemIndex(0);
    changelangue();
    followLayout();
    connect(viewOptions_, &ViewOptions::changed, this, &MainWindow::followLayout);
    refreshView();
}

void MainWindow::followLayout()
{
    const bool compact = !viewOptions_->classicLayout();
    // Read before setCompact hides the command area; afterwards the focus could no longer be
    // traced to it.
    const bool focusHidden = compact && commandArea_->isAncestorOf(focusWidget());
    compactBar_->setCompact(compact);
    if (focusHidden)
        focusFirst();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // The command area keeps its layout and scrolls sideways in a window too narrow for it.
    commandArea_ = new QScrollArea(central);
    commandArea_->setObjectName("CommandArea");
    commandArea_->setFrameShape(QFrame::NoFrame);
    commandArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commandArea_->setWidgetResizable(true);
    QFrame* panel1 = panel("Panel1", commandArea_);
    panel1->setFixedHeight(267);
    const CommandPanel commands = buildCommandPanel(panel1);
    radioGroup1_ = commands.radioGroup1;
    radioGroup2_ = commands.radioGroup2;
    buttons_ = commands.buttons;
    checkBox1_ = commands.checkBox1;
    label11_ = commands.label11;
    // The panel never gets narrower than its controls' extent plus 8 pixels, so a narrow window
    // scrolls it sideways instead of squeezing it.
    panel1->setMinimumWidth(panel1->childrenRect().right() + 8);
    commandArea_->setWidget(panel1);
    commandArea_->setFixedHeight(panel1->height());
    // Resizes of the scroll area reach eventFilter, which makes room for the sideways scroll bar.
    commandArea_->installEventFilter(this);

    QFrame* panel2 = panel("Panel2", central);
    panel2->setFixedWidth(241);
    QFrame* panel3 = panel("Panel3", panel2);
    panel3->setFixedHeight(88);
    const ZoomPanel zoom = buildZoomPanel(panel3);
    spinEdit1_ = zoom.spinEdit1;
    label9_ = zoom.label9;
    imageList_ = new ImageListView(ws_, panel2);
    imageFilter_ = new QLineEdit(panel2);
    imageFilter_->setObjectName("ImageFilter");
    imageFilter_->setClearButtonEnabled(true);
    auto* leftColumn = new QVBoxLayout(panel2);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(panel3);
    leftColumn->addWidget(imageFilter_);
    leftColumn->addWidget(imageList_, 1);

    scrollBox2_ = new QScrollArea(central);
    scrollBox2_->setObjectName("ScrollBox2");
    canvas_ = new CanvasWidget(ws_, *actions_);
    // The canvas sits on a stage inside the scroll area; the stage can place the canvas where
    // scrolling alone cannot, as zoomAround needs.
    stage_ = new CanvasStage(canvas_);
    scrollBox2_->setWidget(stage_);
    // The scroll area scrolls over the stage's own size instead of fitting the stage to the
    // viewport.
    scrollBox2_->setWidgetResizable(false);
    scrollBox2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollBox2_->verticalScrollBar()->setSingleStep(wheelLinePixels);
    scrollBox2_->horizontalScrollBar()->setSingleStep(wheelLinePixels);

    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    lower->addWidget(panel2);
    lower->addWidget(scrollBox2_, 1);
    shapesPanel_ = new ShapesPanel(ws_, *viewOptions_, central);
    lower->addWidget(shapesPanel_);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(commandArea_);
    auto* compactRow = new QWidget(central);
    column->addWidget(compactRow);
    column->addLayout(lower, 1);

    // Viewport resizes reach eventFilter, which re-applies the fit.
    scrollBox2_->viewport()->installEventFilter(this);
    compactBar_ = new CompactBar(*this, *commandArea_, *compactRow);

    // Folder checking gets callbacks: refresh the image line, drop an image it leaves out, report
    // the left-out lines, show progress, and read the current language.
    checking_ = new FolderChecking(imageList_->imageModel(), label11_,
                                   {[this] { showImageLine(); },
                                    [this](std::size_t image) { dropListedImage(ws_, image); },
                                    [this](const std::vector<std::string>& lines) { reportLeftOut(*ui_, lines, ws_.langue); },
                                    [this](const std::string& text) { showProgress(text); },
                                    [this] { return ws_.langue; }},
                                   this);
    // The canvas's wheel helper also gets a zoom callback with the pointer position and wheel
    // delta; the list's helper gets none.
    new WheelLines(scrollBox2_, [this](QPoint at, int delta) { zoomAround(at, delta); });
    new WheelLines(imageList_);
}

void MainWindow::connectControls()
{
    connect(radioGroup2_, &RadioGroup::itemIndexChanged, this, &MainWindow::languageChosen);
    connect(radioGroup1_, &RadioGroup::itemIndexChanged, this, &MainWindow::actionModeClicked);
    // Three handlers follow this spin box: the canvas zoom, the stage reset skipped while zooming
    // around the pointer, and the end of the fit skipped while the fit itself sets the value.
    connect(spinEdit1_, &QSpinBox::valueChanged, canvas_, &CanvasWidget::setZoomPercent);
    // A zoom chosen by value (typed, a preset) shows the picture from its top left, as at first.
    connect(spinEdit1_, &QSpinBox::valueChanged, stage_, [this] {
        if (!zoomingAroundPointer_)
            stage_->reset();
    });
    // The starting value is passed by hand, since valueChanged fires only on a change.
    canvas_->setZoomPercent(spinEdit1_->value());
    connect(checkBox1_, &QCheckBox::toggled, canvas_, &CanvasWidget::setShowPointClasses);
    // Any zoom chosen by value or by the wheel ends the fit.
    connect(spinEdit1_, &QSpinBox::valueChanged, this, [this] {
        if (!fitting_)
            viewOptions_->setFit(false);
    });
    connect(viewOptions_, &ViewOptions::changed, this, &MainWindow::refreshView);
    connect(shapesPanel_, &ShapesPanel::shapeChosen, this, &MainWindow::shapeChosen);
    connect(imageFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        imageList_->imageModel().setFilter(text);
        // After refiltering, the current image is scrolled into view if the filter still lists it.
        if (const int row = imageList_->imageModel().rowOf(ws_.indexImage); row >= 0)
            imageList_->scrollTo(imageList_->model()->index(row, 0));
    });
    connect(imageList_, &ImageListView::imageClicked, this, &MainWindow::imageClicked);
    connect(canvas_, &CanvasWidget::unreadable, this, [this](const QString& error) {
        if (ws_.indexImage >= 0 && static_cast<std::size_t>(ws_.indexImage) < ws_.images.size())
            ui_->error(ws_.images[static_cast<std::size_t>(ws_.indexImage)] + "\r" + error.toStdString());
    });
    // Shortcuts, not the window's own key handler: the lists take printable keys for themselves
    // before the window sees them, and text fields still keep digits they are typed.
    for (int mode = 0; mode < actionModeCount; ++mode)
        new QShortcut(QKeySequence(Qt::Key_1 + mode), this, [this, mode] { radioGroup1_->setItemIndex(mode); });
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showImage(1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showImage(-1); });
}

ActionMode MainWindow::actionMode() const
{
    return actions_->actionMode();
}

Outcome MainWindow::runCommand(ChangeScope scope, const std::function<Outcome()>& command)
{
    Outcome outcome = Outcome::Failed;
    // An exception leaves the outcome at Failed; the view refreshes either way.
    guarded([&] { outcome = runChange(ws_, observer_, scope, command); });
    refreshView();
    return outcome;
}

Outcome MainWindow::runUiCommand(ChangeScope scope, const UiCommand& command)
{
    // Every file command reads or writes images by their upright size.
    checking_->waitForAll();
    const Outcome outcome = runCommand(scope, [&] { return command(ws_, *ui_); });
    // An empty progress text ends the long-work display a command may have opened.
    ui_->progress({});
    return outcome;
}

Outcome MainWindow::runReporting(const std::function<Outcome(ChangeObserver*)>& command)
{
    Outcome outcome = Outcome::Failed;
    guarded([&] { outcome = command(observer_); });
    refreshView();
    return outcome;
}

void MainWindow::guarded(const std::function<void()>& handler)
{
    // An error no command caught: shown with its text, and the program goes on.
    try {
        handler();
    } catch (const std::exception& e) {
        ui_->error(e.what());
    }
}

void MainWindow::refreshView()
{
    refresh(false);
}

void MainWindow::showImageLine()
{
    // The images are counted as they are listed: those checked so far while a check runs.
    label9_->setText(QString("Image : %1 / %2").arg(ws_.indexImage + 1).arg(imageList_->imageModel().listedImages()));
    label9_->adjustSize();
}

void MainWindow::refresh(bool pictureAgain)
{
    showImageLine();
    // The flag is read and cleared at once, so folderShown is emitted once per opening.
    const bool opened = std::exchange(folderOpened_, false);
    // A new path or a new image count also counts as a new folder, even with no opening flag set.
    const bool newFolder = opened || ws_.directory != shownFolder_ || ws_.images.size() != shownImageCount_;
    if (newFolder) {
        shownFolder_ = ws_.directory;
        shownImageCount_ = ws_.images.size();
        imageList_->imageModel().reload();
    }
    if (opened)
        emit folderShown();
    // The picture is read again for a new folder, on request, or when the current image changed,
    // and the stage goes back to the top left.
    if (newFolder || pictureAgain || ws_.indexImage != shownImage_) {
        // Called before shownImage_ moves on, so the previous current row turns blue and the new
        // one red.
        imageList_->imageModel().currentChanged(shownImage_);
        shownImage_ = ws_.indexImage;
        stage_->reset();
        try {
            canvas_->pictureChanged();
        } catch (const std::exception& e) {
            // A picture that cannot be read is reported under its image's name, and the rest of
            // the refresh still runs.
            ui_->error(ws_.images[static_cast<std::size_t>(ws_.indexImage)] + "\r" + e.what());
        }
        // The fit is applied only after the new picture's size is known.
        applyFit();
    }
    canvas_->setLook(viewOptions_->look(ws_));
    imageList_->imageModel().shapesChanged();
    shapesPanel_->refresh(actionMode());
    canvas_->update();
}

void MainWindow::imageClicked(int index)
{
    guarded([&] {
        const int previous = ws_.indexImage;
        selectImage(ws_, index);
        imageList_->imageModel().currentChanged(previous);
        refresh(true);  // the picture is read again, also for the current image
    });
}

void MainWindow::showImage(int step)
{
    // With no current image (-1), PageUp and PageDown do nothing.
    if (ws_.indexImage >= 0)
        goToImage(imageList_->imageModel().neighbour(ws_.indexImage, step));
}

void MainWindow::goToImage(int index)
{
    // Catches neighbour's -1 and any index past the folder.
    if (index < 0 || index >= static_cast<int>(ws_.images.size()))
        return;
    imageClicked(index);
    if (const int row = imageList_->imageModel().rowOf(index); row >= 0)
        imageList_->scrollTo(imageList_->model()->index(row, 0));
}

void MainWindow::showNextUnlabelled()
{
    if (ws_.indexImage < 0)
        return;
    const int next = imageList_->imageModel().nextWithoutShapes(ws_.indexImage);
    if (next < 0) {
        // Shown for statusMessageMs, then the status bar clears it.
        statusBar()->showMessage(QString::fromStdString(tracewell::tr(Text::NoOtherUnlabelledImage, ws_.langue)),
                                 statusMessageMs);
        return;
    }
    goToImage(next);
}

void MainWindow::zoomToFit()
{
    viewOptions_->setFit(true);
    applyFit();
}

void MainWindow::zoomTo(int percent)
{
    viewOptions_->setFit(false);
    spinEdit1_->setValue(percent);
}

void MainWindow::applyFit()
{
    const QSize picture = canvas_->imageSize();
    if (!viewOptions_->fit() || picture.isEmpty())
        return;
    const QSize area = scrollBox2_->maximumViewportSize();
    // Scale is the tighter of the two ratios. For example, an 800x600 area and a 1600x900 picture
    // give min(0.5, 0.667) = 0.5, so 50 percent.
    const double scale = std::min(static_cast<double>(area.width()) / picture.width(),
                                  static_cast<double>(area.height()) / picture.height());
    // fitting_ keeps the valueChanged handler from turning the fit off while the fit sets the
    // zoom.
    fitting_ = true;
    spinEdit1_->setValue(std::clamp(static_cast<int>(std::floor(scale * 100)), 1, 10000));
    fitting_ = false;
}

void MainWindow::shapeChosen(ShapeKind kind, int32_t index, bool change)
{
    guarded([&] {
        const int mode = kind == ShapeKind::Polygon ? SelectPolygon : kind == ShapeKind::Point ? SelectPoint : SelectRectangle;
        if (actionMode() != mode)
            radioGroup1_->setItemIndex(mode);
        // All selections are cleared, and then only the chosen kind gets its index.
        ws_.unselect();
        switch (kind) {
        case ShapeKind::Polygon: ws_.polygoneSelected = index; break;
        case ShapeKind::Point: ws_.pointselected = index; break;
        case ShapeKind::Rectangle: ws_.rectangleselected = index; break;
        }
        refreshView();
    });
    // The class change is clicked after the selection has been made and refreshed.
    if (change)
        button(CommandButton::ChangeSelectedClass)->click();
}

void MainWindow::zoomAround(QPoint viewportPos, int wheelDelta)
{
    QScrollBar* horizontal = scrollBox2_->horizontalScrollBar();
    QScrollBar* vertical = scrollBox2_->verticalScrollBar();
    const QPoint scroll(horizontal->value(), vertical->value());
    // The image pixel under the pointer. For example, pointer (100, 50), scroll (200, 0), canvas
    // offset (0, 0) and ratio 2 give (150, 25).
    const QPointF imagePos = QPointF(viewportPos + scroll - stage_->canvasOffset()) / canvas_->ratio();
    // Set so the valueChanged handler does not reset the stage to the top left.
    zoomingAroundPointer_ = true;
    spinEdit1_->setValue(steppedZoom(spinEdit1_->value(), wheelDelta));
    zoomingAroundPointer_ = false;
    // The canvas goes where that pixel is under the pointer again, moved on its stage where
    // scrolling alone cannot take it.
    const QPointF topLeft = QPointF(viewportPos) - imagePos * canvas_->ratio();
    const QPoint scrolled = stage_->place(topLeft.toPoint(), scrollBox2_->viewport()->size());
    horizontal->setValue(scrolled.x());
    vertical->setValue(scrolled.y());
}

void MainWindow::showProgress(const std::string& text)
{
    // An empty text with no box open has nothing to hide.
    if (text.empty() && longWork_ == nullptr)
        return;  // nothing was shown
    // The box is created at the first non-empty step and kept for later work.
    if (longWork_ == nullptr)
        longWork_ = new LongWorkProgress(this, label11_);
    longWork_->step(text);
}

void MainWindow::actionModeClicked(int mode)
{
    actions_->setActionMode(mode);  // repaints: the canvas and the shapes panel follow the mode
    emit actionModeChosen(mode);
}

void MainWindow::languageChosen(int index)
{
    if (feu)
        return;
    // The radio index becomes the language as it is: item 0 gives langue 0.
    ws_.langue = index;
    languageChosenByUser_ = true;
    changelangue();
    // Kept at once, not only at a clean close: a crash must not bring the other language back.
    knowDirexe();
    writeLanguageFile(ws_.direxe, ws_.langue);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (scrollBox2_ != nullptr && watched == scrollBox2_->viewport() && viewOptions_->fit())
            QTimer::singleShot(0, this, &MainWindow::applyFit);
        if (watched == commandArea_) {
            // Room for the sideways scroll bar only when the panel does not fit.
            const int bar = commandArea_->widget()->minimumWidth() > commandArea_->width()
                                ? commandArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                : 0;
            commandArea_->setFixedHeight(commandArea_->widget()->height() + bar);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event)
{
    // Every activation hides Label11 and passes the focus on; only the first also reads the
    // language.
    if (event->type() == QEvent::WindowActivate)
        formActivate();
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first display counts as an activation also where no window manager activates windows.
    if (!activatedOnce_)
        formActivate();
}

void MainWindow::knowDirexe()
{
    if (ws_.direxe.empty())
        ws_.direxe = options_.direxe.empty() ? findDirexe() : options_.direxe;
}

void MainWindow::formActivate()
{
    label11_->hide();
    knowDirexe();
    if (!activatedOnce_) {
        // The saved language is read once: a choice made during the run is written as it is made.
        activatedOnce_ = true;
        // A language given in the options wins over the saved file.
        ws_.langue = options_.langue ? *options_.langue : readLanguageFile(ws_.direxe);
        // The first-start label appears only when no startup request is pending and dirImagesFile
        // does not exist.
        if (!startup_ && !std::filesystem::exists(dirImagesFile))
            new FirstStartLabel(*this, scrollBox2_->viewport(), examplesFolder());
        feu = true;
        // Language 0 selects item 0; any other language selects item 1.
        radioGroup2_->setItemIndex(ws_.langue == 0 ? 0 : 1);
        feu = false;
        changelangue();
        if (startup_)
            QTimer::singleShot(0, this, &MainWindow::runStartup);
    }
    focusFirst();
}

void MainWindow::focusFirst()
{
    // In one row the finish button is hidden: the picture takes the keys (Enter, the mode digits).
    QPushButton* finish = button(CommandButton::FinishPolygon);
    if (finish->isVisibleTo(this))
        finish->setFocus();
    else
        scrollBox2_->setFocus();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // With unsaved work, the close is refused unless exportBeforeLeaving returns true.
    if (isWindowModified() && !exportBeforeLeaving(Text::ExportBeforeClosing)) {
        event->ignore();
        return;
    }
    knowDirexe();
    // A language given on the command line holds for that run only, unless the user chose one.
    if (!options_.langue || languageChosenByUser_)
        writeLanguageFile(ws_.direxe, ws_.langue);
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is ignored, so the keypad's Enter counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter finishes the polygon from anywhere in the window but a text field.
    const bool textField = qobject_cast<QLineEdit*>(focusWidget()) || qobject_cast<QAbstractSpinBox*>(focusWidget());
    QPushButton* finish = button(CommandButton::FinishPolygon);
    // With the finish button disabled, Enter goes to the base handler.
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && !textField && finish->isEnabled()) {
        finish->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::openAtStartup(StartupRequest request)
{
    // Only stored here; formActivate queues runStartup at the first activation.
    startup_ = std::move(request);
}

Outcome MainWindow::runFolderOpening(const std::function<Outcome()>& open)
{
    return runCommand(ChangeScope::AllImages, [&] {
        const Outcome outcome = open();
        // The folder's own annotation files, or none: those of the folder before are forgotten.
        inPlace_->folderOpened(outcome);
        // Checking is told to follow the folder just opened, whatever the outcome.
        checking_->follow();
        // A cancelled dialog leaves the view, the history and the unsaved-work mark as they were.
        if (outcome != Outcome::Cancelled)
            folderOpened_ = true;
        return outcome;
    });
}

void MainWindow::runStartup()
{
    if (!startup_)
        return;
    // startup_ is cleared as it is read, so the request runs at most once.
    const StartupRequest request = *std::exchange(startup_, std::nullopt);
    // The folder, VIA and defaults questions are answered from the request instead of the user.
    PresetDialogsUi answers(*ui_, {request.imageFolder, request.viaFile, request.defaults});
    const Outcome opened = runFolderOpening([&] { return openFolderChecking(answers); });
    if (opened == Outcome::Done && !request.firstImage.empty()) {
        const auto indexOfNamed = [&] {
            return static_cast<std::size_t>(std::find(ws_.images.begin(), ws_.images.end(), request.firstImage) -
                                            ws_.images.begin());
        };
        // Files left out before it while it waits move it up the list, never past the images checked.
        if (const std::size_t index = indexOfNamed(); index < ws_.images.size() && checking_->waitFor(index))
            if (const std::size_t checked = indexOfNamed(); checked < ws_.images.size())
                imageClicked(static_cast<int>(checked));
    }
    // The VIA file is imported only after every image has been checked, under the whole folder's
    // change scope.
    if (opened == Outcome::Done && !request.viaFile.empty()) {
        checking_->waitForAll();
        runCommand(ChangeScope::AllImages, [&] { return importVia(ws_, answers); });
    }
}

Outcome MainWindow::openFolderChecking(Ui& ui)
{
    // The opening hands the folder to checking_, which goes on checking images after this returns.
    return openImageFolderCheckingBehind(ws_, ui, checking_->check());
}

}  // namespace tracewell
