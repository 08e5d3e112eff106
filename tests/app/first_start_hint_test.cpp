/*
 * Checks the first-start hint: language code 1 gives the English sentence and 0 the French one,
 * and the examples line follows a newline only when an examples folder is given.
 */
#include "app/first_start_hint.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

TEST(FirstStartHint, SaysHowToOpenAFolderAndWhereTheExamplesAre)
{
    EXPECT_EQ(firstStartHint(1, "/usr/share/tracewell/examples"),
              "To begin, open a folder of photos: File > Open an image directory (Ctrl+O).\n"
              "Annotated examples are in /usr/share/tracewell/examples");
    EXPECT_EQ(firstStartHint(0, "/usr/share/tracewell/examples"),
              "Pour commencer, ouvrez un dossier de photos : Fichier > Ouvrir un dossier d'images (Ctrl+O).\n"
              "Des exemples annotés sont dans /usr/share/tracewell/examples");
}

TEST(FirstStartHint, WithoutExamplesOnlyTheFirstLine)
{
    // With an empty examples path, the hint ends after the first sentence and has no trailing
    // newline.
    EXPECT_EQ(firstStartHint(1, {}), "To begin, open a folder of photos: File > Open an image directory (Ctrl+O).");
}
