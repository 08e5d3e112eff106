/*
 * A fixed-size dialog with a caption, a read-only unwrapped text box and an OK button;
 * showWarnings fills both and runs it modally.
 */
#include "desktop/warnings_dialog.hpp"

#include "foundations/texts.hpp"
#include "desktop/dialog_frame.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tracewell {

WarningsDialog::WarningsDialog(QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)), memo_(new QPlainTextEdit(this))
{
    setObjectName("TForm3");
    frameAsFixedDialog(*this, {645, 309});
    label_->setObjectName("Label1");
    label_->move(24, 24);
    memo_->setObjectName("Memo1");
    memo_->setGeometry(24, 56, 577, 153);
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setGeometry(526, 240, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void WarningsDialog::showWarnings(const std::vector<std::string>& lines, int32_t langue)
{
    label_->setText(QString::fromStdString(tracewell::tr(Text::WarningsCaption, langue)));
    // The label was only placed, not sized, so it grows here to fit the caption.
    label_->adjustSize();
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    // One warning per line; lines wider than the box scroll sideways instead of wrapping.
    memo_->setPlainText(text.join('\n'));
    // Blocks until OK: reject does nothing, so accept from the button is the only way out.
    exec();
}

void WarningsDialog::reject() {}

void WarningsDialog::showEvent(QShowEvent* event)
{
    // Centred before the base class shows it.
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

}  // namespace tracewell
