/*
 * A group box holding a fixed number of vertically stacked radio buttons. Each button is
 * registered in a button group with an id equal to its position, so item index, button id and
 * checked id are one number.
 */
#include "desktop/radio_group.hpp"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tracewell {

RadioGroup::RadioGroup(int itemCount, QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    for (int i = 0; i < itemCount; ++i) {
        auto* button = new QRadioButton(this);
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    // Only the newly checked button's toggle emits, so a change of choice signals once rather than
    // also for the button that was unchecked.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setItemTexts(const QStringList& texts)
{
    // Extra or missing texts are ignored: only the first min(items, texts) buttons change.
    for (int i = 0; i < itemCount() && i < texts.size(); ++i)
        item(i)->setText(texts[i]);
}

QString RadioGroup::itemText(int index) const
{
    return item(index)->text();
}

int RadioGroup::itemCount() const
{
    return static_cast<int>(buttons_->buttons().size());
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QRadioButton* button = item(index))
        button->setChecked(true);
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

}  // namespace tracewell
