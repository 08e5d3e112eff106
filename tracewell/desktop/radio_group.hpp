#pragma once
// A titled group of radio buttons addressed by item index, as the window's two selectors are.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace tracewell {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(int itemCount, QWidget* parent = nullptr);

    void setItemTexts(const QStringList& texts);
    QString itemText(int index) const;
    int itemCount() const;
    int itemIndex() const;  // -1 when none is chosen
    // Chooses an item; like a click, it signals when the choice changes.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace tracewell
