/*
 * Turns a combo box into a pick-only list. It becomes non-editable, and a filter that the box
 * itself parents swallows every key press whose text starts with a printable character, so no
 * type-ahead happens.
 */
#include "desktop/pick_only_combo.hpp"

#include <QComboBox>
#include <QKeyEvent>

namespace tracewell {

namespace {

class DiscardTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void makePickOnly(QComboBox* combo)
{
    combo->setEditable(false);
    combo->installEventFilter(new DiscardTyping(combo));
}

}  // namespace tracewell
