/*
 * Offers a one-row form of the command area: combo boxes, tool buttons and menus that click the
 * window's existing command buttons and drive its radio groups rather than run commands of their
 * own, so each command still takes the path connectCommandButtons wired. The action and language
 * lists stay in step with RadioGroup1 and RadioGroup2 through a connection each way. setCompact
 * swaps the row and the command area and moves the check box and progress line between them.
 * retranslate copies captions from the buttons and groups, so it has to run after they hold the
 * new language's texts.
 */
#include "desktop/compact_bar.hpp"

#include "desktop/command_buttons.hpp"
#include "desktop/main_window.hpp"
#include "desktop/radio_group.hpp"
#include "foundations/texts.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tracewell {

namespace {

using C = CommandButton;

int id(C button)
{
    // CommandButton values start at 0 and stay small, so the int kept in item data and menus
    // converts back with static_cast.
    return static_cast<int>(button);
}

// The zoom presets, in the list's order.
constexpr C zoomPresets[] = {C::Zoom10, C::Zoom25, C::Zoom35, C::Zoom50, C::Zoom75, C::Zoom100, C::Zoom150, C::Zoom250};

// Where the point classes' box and the progress line stand in the command area.
constexpr QPoint checkBoxPlace(1074, 214);
// The same places buildCommandPanel gives CheckBox1 and Label11, so a control carried back lands
// where it started.
constexpr QPoint progressPlace(977, 71);

}  // namespace

CompactBar::CompactBar(MainWindow& window, QScrollArea& commandArea, QWidget& row)
    : QObject(&window), window_(window), commandArea_(commandArea), row_(row), layout_(new QHBoxLayout(&row))
{
    row_.setObjectName("CompactBar");
    layout_->setContentsMargins(4, 2, 4, 2);
    action_ = new QComboBox(&row_);
    action_->setObjectName("ActionList");
    layout_->addWidget(action_);
    // Found by the object names buildCommandPanel sets; the panel has to be built before the bar,
    // or actions is null.
    RadioGroup* actions = window_.findChild<RadioGroup*>("RadioGroup1");
    for (int k = 0; k < actions->itemCount(); ++k)
        action_->addItem(QString());
    // activated fires only on a user's choice, not on setCurrentIndex, so the two connections do
    // not feed each other in a loop.
    connect(action_, &QComboBox::activated, actions, &RadioGroup::setItemIndex);
    connect(actions, &RadioGroup::itemIndexChanged, action_, &QComboBox::setCurrentIndex);

    for (const C button : {C::FinishPolygon, C::DropPolygon, C::ChangeSelectedClass, C::DeleteSelectedPolygon,
                           C::SnapToEdges, C::UnselectAll})
        addDirect(id(button));
    addMenu(static_cast<int>(Text::CompactPolygonsMenu),
            {id(C::DeleteLastVertex), id(C::ShowPolygonClass), id(C::SelectClassPolygons), id(C::ConvertPolygonClass),
             id(C::DeleteClassPolygons)});
    addMenu(static_cast<int>(Text::CompactPointsMenu),
            {id(C::DeleteSelectedPoint), id(C::ShowPointClass), id(C::SelectClassPoints), id(C::ConvertPointClass),
             id(C::DeleteClassPoints), id(C::RemoveAllPoints)});
    addMenu(static_cast<int>(Text::CompactRectanglesMenu),
            {id(C::DeleteSelectedRectangle), id(C::ShowRectangleClass), id(C::SelectClassRectangles),
             id(C::ConvertRectangleClass)});
    addMenu(static_cast<int>(Text::CompactExportsMenu),
            {id(C::ExportMasks), id(C::ExportCocoPolygons), id(C::ExportCocoKeypoints), id(C::ExportImagesWithPolygons)});

    zoom_ = new QComboBox(&row_);
    zoom_->setObjectName("ZoomList");
    for (const C preset : zoomPresets)
        zoom_->addItem(QString(), id(preset));
    // A preset is a command, not a state: the list goes back to its placeholder, the zoom box shows the zoom.
    zoom_->setPlaceholderText("%");
    zoom_->setCurrentIndex(-1);
    connect(zoom_, &QComboBox::activated, this, [this](int index) {
        // For example, choosing the 150% item clicks the Zoom150 button, and the list returns to
        // showing "%".
        window_.button(static_cast<C>(zoom_->itemData(index).toInt()))->click();
        zoom_->setCurrentIndex(-1);
    });
    layout_->addWidget(zoom_);
    addDirect(id(C::ZoomToFit));

    language_ = new QComboBox(&row_);
    language_->setObjectName("LanguageList");
    RadioGroup* languages = window_.findChild<RadioGroup*>("RadioGroup2");
    language_->addItems({QString(), QString()});
    connect(language_, &QComboBox::activated, languages, &RadioGroup::setItemIndex);
    connect(languages, &RadioGroup::itemIndexChanged, language_, &QComboBox::setCurrentIndex);
    layout_->addWidget(language_);
    layout_->addStretch(1);
    // A click in the row leaves the keys where they were: the mode digits and Enter work on the picture.
    for (QWidget* control : row_.findChildren<QWidget*>())
        control->setFocusPolicy(Qt::NoFocus);
    // Hidden until setCompact(true) shows it.
    row_.hide();
}

void CompactBar::addDirect(int button)
{
    auto* direct = new QToolButton(&row_);
    direct->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(direct, &QToolButton::clicked, this, [this, button] { window_.button(static_cast<C>(button))->click(); });
    layout_->addWidget(direct);
    direct_.push_back(direct);
    // direct_ and directButtons_ grow together, so index k of one matches index k of the other,
    // which retranslate relies on.
    directButtons_.push_back(button);
}

void CompactBar::addMenu(int title, const std::vector<int>& buttons)
{
    auto* opener = new QToolButton(&row_);
    opener->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(opener);
    for (const int button : buttons) {
        QAction* entry = menu->addAction(QString());
        // The button id rides on the entry so the aboutToShow handler below can find its caption.
        entry->setData(button);
        connect(entry, &QAction::triggered, this, [this, button] { window_.button(static_cast<C>(button))->click(); });
    }
    // The entries read their buttons' captions, which follow the language.
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        for (QAction* entry : menu->actions())
            entry->setText(window_.button(static_cast<C>(entry->data().toInt()))->text());
    });
    opener->setMenu(menu);
    layout_->addWidget(opener);
    // The title is kept as the int of a Text; retranslate turns it back into a caption.
    menus_.emplace_back(opener, title);
}

void CompactBar::carry(QWidget* control, QPoint place, bool intoRow)
{
    // Read before the move, because reparenting a widget hides it; setVisible below restores what
    // it was.
    const bool shown = !control->isHidden();
    if (intoRow) {
        layout_->addWidget(control);
    } else {
        layout_->removeWidget(control);
        control->setParent(commandArea_.widget());
        control->move(place);
    }
    control->setVisible(shown);
}

void CompactBar::setCompact(bool compact)
{
    // A repeated call does nothing, so a control is never carried twice the same way.
    if (compact == compact_)
        return;
    compact_ = compact;
    carry(window_.findChild<QCheckBox*>("CheckBox1"), checkBoxPlace, compact);
    carry(window_.findChild<QLabel*>("Label11"), progressPlace, compact);
    commandArea_.setVisible(!compact);
    row_.setVisible(compact);
}

void CompactBar::retranslate(int32_t langue)
{
    RadioGroup* actions = window_.findChild<RadioGroup*>("RadioGroup1");
    for (int k = 0; k < action_->count(); ++k)
        action_->setItemText(k, actions->itemText(k));
    action_->setCurrentIndex(actions->itemIndex());
    RadioGroup* languages = window_.findChild<RadioGroup*>("RadioGroup2");
    for (int k = 0; k < language_->count(); ++k)
        language_->setItemText(k, languages->itemText(k));
    language_->setCurrentIndex(languages->itemIndex());
    for (std::size_t k = 0; k < direct_.size(); ++k) {
        const QPushButton* button = window_.button(static_cast<C>(directButtons_[k]));
        direct_[k]->setText(button->text());
    }
    for (int k = 0; k < zoom_->count(); ++k)
        zoom_->setItemText(k, window_.button(static_cast<C>(zoom_->itemData(k).toInt()))->text());
    for (const auto& [opener, title] : menus_)
        opener->setText(QString::fromStdString(tracewell::tr(static_cast<Text>(title), langue)));
}

}  // namespace tracewell
