// A seeded monkey on the real window: clicks and drags on the canvas (also past its edges), the
// keys of image tools, the command buttons, every dialog answered at random, a few thousand events.
// After each event the workspace must hold (aligned lists, every shape with its class and inside
// its picture); when the window closes, its recovery file must give back exactly what it showed.
// Under the sanitizer build this also is where the window's memory errors would show.

#include "app/recovery_file.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "drivers/workspace_invariants.hpp"
#include "support/jpeg_fixtures.hpp"
#include "window_fixture.hpp"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Answers whatever modal dialog shows, at random: message boxes by one of their buttons, the class
// dialog with a typed class, the chooser taken or cancelled, every other dialog cancelled.
class RandomDialogAnswers {
public:
    explicit RandomDialogAnswers(std::mt19937& random) : random_(random)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(2);
    }
    int answered = 0;

private:
    void poll()
    {
        QWidget* shown = QApplication::activeModalWidget();
        if (shown == nullptr || !shown->isVisible() || shown == acting_ || shown->objectName() == "LongWorkProgress")
            return;
        acting_ = shown;
        // Answered from a posted call: the answer may open the next dialog from inside it.
        QTimer::singleShot(0, shown, [this, shown] {
            answer(*shown);
            ++answered;
            acting_ = nullptr;
        });
    }

    void answer(QWidget& shown)
    {
        static const QStringList classes{"a", "b", "c e", "é"};
        if (auto* box = qobject_cast<QMessageBox*>(&shown)) {
            const auto buttons = box->buttons();
            if (!buttons.empty())
                buttons[static_cast<int>(random_() % static_cast<unsigned>(buttons.size()))]->click();
            else
                box->accept();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(&shown);
        if (shown.objectName() == "TForm2") {
            auto* edit = shown.findChild<QLineEdit*>("Edit1");
            // Typed as a whole: QTest types ASCII only.
            edit->setFocus();
            edit->setText(classes[static_cast<int>(random_() % classes.size())]);
            QTest::keyClick(edit, Qt::Key_Return);
            return;
        }
        if (dialog != nullptr) {
            if (shown.objectName() == "TForm6" && random_() % 2 == 0)
                dialog->accept();
            else
                dialog->reject();
            return;
        }
        shown.close();
    }

    std::mt19937& random_;
    QTimer timer_;
    QWidget* acting_ = nullptr;
};

struct MonkeyWindow : WindowFixture {
    std::vector<PictureArea> areas;

    MonkeyWindow()
    {
        const fs::path photos = work / "photos";
        fs::create_directories(photos);
        // A large picture, a smaller one after it (Ctrl+D clips), a tall one.
        const std::vector<std::pair<std::string, PictureArea>> pictures{
            {"a.jpg", {320, 240}}, {"b.jpg", {160, 90}}, {"c.jpg", {120, 300}}};
        for (const auto& [name, area] : pictures) {
            writeBytes(photos / name, jpegBytes(markedPicture(area.width, area.height, 4, 4)));
            areas.push_back(area);
        }
        show();
        openFolder(photos);
    }
};

QPoint somewhere(std::mt19937& random, const QWidget& canvas)
{
    // Past the canvas on every side now and then.
    std::uniform_int_distribution<int> x(-20, canvas.width() + 20);
    std::uniform_int_distribution<int> y(-20, canvas.height() + 20);
    return {x(random), y(random)};
}

void monkeyRun(uint32_t seed, int events)
{
    std::mt19937 random(seed);
    MonkeyWindow f;
    std::optional<RandomDialogAnswers> answers(std::in_place, random);
    QWidget& canvas = f.window().canvas();
    QList<QPushButton*> buttons;
    for (QPushButton* button : f.window().findChildren<QPushButton*>())
        if (button->objectName().startsWith("Button"))
            buttons << button;
    ASSERT_FALSE(buttons.empty());
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
        {Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_3, {}}, {Qt::Key_4, {}}, {Qt::Key_5, {}}, {Qt::Key_6, {}},
        {Qt::Key_7, {}}, {Qt::Key_Return, {}}, {Qt::Key_Delete, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, {}},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier}};

    for (int event = 0; event < events; ++event) {
        const unsigned kind = random() % 10;
        std::string done;
        if (kind < 5) {
            const QPoint at = somewhere(random, canvas);
            done = "click at " + std::to_string(at.x()) + ", " + std::to_string(at.y());
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, at);
        } else if (kind < 6) {
            const QPoint from = somewhere(random, canvas);
            const QPoint to = somewhere(random, canvas);
            done = "drag";
            QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
            QTest::mouseMove(&canvas, to);
            QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
        } else if (kind < 8) {
            const auto& [key, modifiers] = keys[random() % keys.size()];
            done = "key " + QKeySequence(key | modifiers).toString().toStdString();
            QTest::keyClick(&f.window(), static_cast<Qt::Key>(key), modifiers);
        } else {
            QPushButton* button = buttons[static_cast<int>(random() % static_cast<unsigned>(buttons.size()))];
            done = "button " + button->objectName().toStdString();
            if (button->isEnabled() && button->isVisible())
                button->click();
        }
        f.settle();
        const std::string fault = structureFault(f.ws(), f.areas);
        ASSERT_EQ(fault, "") << "seed " << seed << ", event " << event + 1 << " (" << done << ")";
    }

    // Closing writes what is not on disk yet: the recovery file gives the work back exactly. The
    // question whether to export first is answered No.
    EXPECT_GT(answers->answered, 0) << "no dialog was ever shown";
    answers.reset();
    QTimer no;
    QObject::connect(&no, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No) != nullptr ? box->button(QMessageBox::No)->click() : box->accept();
    });
    no.start(5);
    const std::vector<ImageShapes> shown = shapesOfAll(f.ws());
    const std::vector<std::string> images = f.ws().images;
    const fs::path file = recoveryFileFor(f.direxe() / "recovery", f.ws().directory);
    f.window().close();
    f.settle();
    EXPECT_FALSE(f.window().isVisible());
    if (fs::exists(file))
        EXPECT_EQ(shapesDifference(shown, readRecoveryFile(file, images)), "") << "seed " << seed;
    else
        EXPECT_EQ(shown, std::vector<ImageShapes>(images.size())) << "work made and no recovery file";
}

class WindowMonkey : public testing::TestWithParam<uint32_t> {};

TEST_P(WindowMonkey, ThousandsOfEventsLeaveTheWorkspaceSoundAndTheRecoveryFileExact)
{
    monkeyRun(GetParam(), 1500);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, WindowMonkey, testing::Values(7u, 11u));

}  // namespace
