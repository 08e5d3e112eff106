/*
 * Switches Qt's own texts between French and English with one application-wide translator. The
 * translator is created on the first call made once an application exists, and a static keeps it
 * for later calls.
 */
#include "desktop/qt_texts.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tracewell {

void followLanguageInQtTexts(int32_t langue)
{
    static QTranslator* french = nullptr;
    if (QCoreApplication::instance() == nullptr)
        return;
    if (french == nullptr) {
        french = new QTranslator(QCoreApplication::instance());
        if (!french->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
    }
    // A failed load leaves the translator empty, so every later call returns here.
    if (french->isEmpty())
        return;
    if (langue == 0)
        QCoreApplication::installTranslator(french);
    else
        QCoreApplication::removeTranslator(french);
}

}  // namespace tracewell
