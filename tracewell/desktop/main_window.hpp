#pragma once
// The main window: the command area, the zoom box and image list on the left, the canvas in its
// scroll box, the File menu. It owns the workspace and holds no annotation logic: every button and
// menu item runs a command of the core through runCommand.

#include "app/default_class_answers.hpp"
#include "app/format_table.hpp"
#include "desktop/command_buttons.hpp"
#include "editing/editing_context.hpp"
#include "io/folder_check.hpp"
#include "foundations/outcome.hpp"
#include "foundations/texts.hpp"
#include "editing/change.hpp"
#include "model/shape_kind.hpp"
#include "model/workspace.hpp"

#include <QMainWindow>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace tracewell {

class CompactBar;

class CanvasActions;
class CanvasStage;
class CanvasWidget;
class EditMenu;
class FolderChecking;
class InPlaceSaving;
class WorkKeeping;
class ImageListView;
class LongWorkProgress;
class OutlineTools;
class QtUi;
class RadioGroup;
class ShapesPanel;
class ViewOptions;

struct MainWindowOptions {
    std::filesystem::path direxe;     // empty: the program's own folder (findDirexe) at the first activation
    std::optional<int32_t> langue;    // from the command line: wins over "langue.txt" for this run
    std::filesystem::path recoveryFolder;  // empty: the per-user recovery folder
    std::filesystem::path settingsFile;    // the view's settings; empty: the defaults, nothing kept
    std::chrono::milliseconds autosaveTick{1000};  // a change reaches the recovery file within two ticks
    bool compactByDefault = false;  // the commands in one row unless the settings say otherwise
};

// What the command line asks to open once the window is up.
struct StartupRequest {
    std::filesystem::path imageFolder;
    std::filesystem::path viaFile;     // empty: none
    DefaultClasses defaults;           // the answers of the VIA import's two questions
    std::string firstImage{};          // the image shown first (the photo it was opened on); empty: the first
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowOptions options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& workspace() { return ws_; }
    QtUi& ui() { return *ui_; }
    CanvasWidget& canvas() { return *canvas_; }
    ImageListView& imageList() { return *imageList_; }
    QAction* menuItem(int position) const;  // the File menu's items by position, 0..15
    QAction* exportViaItem() const;          // the item whose export marks the work as exported
    ActionMode actionMode() const;
    // What the mouse does on the canvas; the one holder of the action mode.
    CanvasActions& canvasActions() { return *actions_; }
    QPushButton* button(CommandButton id) const { return buttons_[static_cast<std::size_t>(id)]; }
    OutlineTools& outlineTools() { return *outlineTools_; }
    ViewOptions& viewOptions() { return *viewOptions_; }
    // The check of the opened folder's images that runs behind the first one.
    FolderChecking& folderChecking() { return *checking_; }
    InPlaceSaving& inPlaceSaving() { return *inPlace_; }
    ShapesPanel& shapesPanel() { return *shapesPanel_; }

    // The zoom that shows the whole picture in the visible canvas, held on the next images until
    // another zoom is chosen.
    void zoomToFit();
    // A zoom chosen by value, as a preset button sets it.
    void zoomTo(int percent);
    // The next listed image without any shape; nothing when there is none after the current one.
    void showNextUnlabelled();

    // The observer every change reports to (the undo history and the autosave); may be null.
    void setChangeObserver(ChangeObserver* observer) { observer_ = observer; }

    // Runs a command as every button and menu item does: through the change observer, with an
    // error that escapes it shown in a box, then the view refreshed.
    Outcome runCommand(ChangeScope scope, const std::function<Outcome()>& command);
    // The same for a command that asks its questions through the window's Ui; no progress stays
    // shown after it, whatever way it ended.
    Outcome runUiCommand(ChangeScope scope, const UiCommand& command);
    // The same for a command that reports its changes to the observer itself (the editing
    // commands, which know their scope and which changes span several events).
    Outcome runReporting(const std::function<Outcome(ChangeObserver*)>& command);

    // Runs `run` with the undo step it makes named `name` in the Edit menu.
    void runNamedStep(Text name, const std::function<void()>& run);

    // Opens the folder and imports the VIA file of the command line after the first activation.
    void openAtStartup(StartupRequest request);
    // Runs a command that opens a folder (menu, command line, tests alike): unless cancelled, the
    // folder is shown afresh (also when it is the one already open) and announced once, after
    // the command's change has been recorded.
    Outcome runFolderOpening(const std::function<Outcome()>& open);

    // The view follows the workspace: image line, image list, canvas (the picture when the image
    // or the folder changed).
    void refreshView();

    // Applies the texts of ws.langue to every caption of the window.
    void changelangue();

signals:
    // A folder was loaded and is now shown.
    void folderShown();
    // The work was written to a VIA file.
    void viaExported();
    // The action mode was chosen (also again, when the language switch re-selects it).
    void actionModeChosen(int mode);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The commands in one row or in the classic command area, as the View menu says.
    void followLayout();
    // The keys to the finish button, or to the picture when the button is hidden.
    void focusFirst();
    // The view follows the workspace; `pictureAgain`: the current picture is read again even when
    // the image did not change.
    void refresh(bool pictureAgain);
    void buildWindow();
    void buildMenu();
    void connectControls();
    // The window became active: the first time, reads the language and starts the command line's work.
    void formActivate();
    // direxe from the options, else the program's own folder, once.
    void knowDirexe();
    void languageChosen(int index);
    void actionModeClicked(int mode);
    void imageClicked(int index);
    void showImage(int step);
    void goToImage(int index);
    void applyFit();
    void shapeChosen(ShapeKind kind, int32_t index, bool change);
    void zoomAround(QPoint viewportPos, int wheelDelta);
    void showProgress(const std::string& text);
    void showImageLine();
    // Opens the folder the user picks through `ui`, the images after the first checked behind.
    Outcome openFolderChecking(Ui& ui);
    void runStartup();
    // Work not exported yet (not saved in place, for a folder opened with its own files): asks
    // `question`, whether to export it to VIA (save it in place) first. False when the
    // close or the opening must not go on (Cancel, or the export was cancelled or failed).
    bool exportBeforeLeaving(Text question);
    void guarded(const std::function<void()>& handler);

    Workspace ws_;
    MainWindowOptions options_;
    std::unique_ptr<QtUi> ui_;
    ChangeObserver* observer_ = nullptr;
    WorkKeeping* workKeeping_ = nullptr;  // the undo history and the autosave: the change observer
    EditMenu* editMenu_ = nullptr;

    std::unique_ptr<CanvasActions> actions_;
    OutlineTools* outlineTools_ = nullptr;

    RadioGroup* radioGroup1_ = nullptr;  // the action selector
    RadioGroup* radioGroup2_ = nullptr;  // the language selector
    CommandButtons buttons_{};
    QCheckBox* checkBox1_ = nullptr;     // the keypoints' class names on the canvas
    QSpinBox* spinEdit1_ = nullptr;      // the zoom percent
    QLabel* label9_ = nullptr;           // "Image : n / count"
    QLabel* label11_ = nullptr;          // the progress line of long work
    QScrollArea* scrollBox2_ = nullptr;  // scrolls the canvas
    QScrollArea* commandArea_ = nullptr;  // Panel1, scrolled sideways in a narrow window
    CompactBar* compactBar_ = nullptr;    // the commands in one row, in place of the command area
    CanvasWidget* canvas_ = nullptr;     // the picture and its shapes
    CanvasStage* stage_ = nullptr;  // what the scroll box scrolls: the canvas, moved by a zoom around the pointer
    bool zoomingAroundPointer_ = false;
    bool fitting_ = false;  // the zoom is being set to fit: it does not end the fit
    ViewOptions* viewOptions_ = nullptr;
    ShapesPanel* shapesPanel_ = nullptr;
    ImageListView* imageList_ = nullptr;  // the folder's images, under the zoom box
    FolderChecking* checking_ = nullptr;  // the check of its images behind the first
    QLineEdit* imageFilter_ = nullptr;  // narrows the image list to names holding its text
    QMenu* fichier1_ = nullptr;  // the File menu
    InPlaceSaving* inPlace_ = nullptr;  // its save in place, for a folder opened with its own files
    LongWorkProgress* longWork_ = nullptr;  // made at the first long work

    bool feu = false;                 // true while the captions are rewritten: the selector stays quiet
    bool activatedOnce_ = false;
    bool languageChosenByUser_ = false;
    std::optional<StartupRequest> startup_;

    // What the view shows, to tell a new folder or image from a change of shapes.
    bool folderOpened_ = false;  // a folder was opened: the next refresh reloads and announces it
    std::filesystem::path shownFolder_;
    std::size_t shownImageCount_ = 0;
    int shownImage_ = -1;
};

}  // namespace tracewell
