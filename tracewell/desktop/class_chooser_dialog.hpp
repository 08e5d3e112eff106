#pragma once
// The class chooser: one class picked from a list the caller gives.

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;

namespace tracewell {

class ClassChooserDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassChooserDialog(QWidget* parent = nullptr);

    // Opens on the first entry; the class shown at OK (empty for an empty list), or std::nullopt
    // when cancelled.
    std::optional<std::string> choose(const std::vector<std::string>& classes);

private:
    QComboBox* classes_;
};

}  // namespace tracewell
