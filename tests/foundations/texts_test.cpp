/*
 * Tests the message table: language 0 gives French and other values give English. Also tests the
 * builders that put a quoted folder name or path into a message.
 */
#include "foundations/texts.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

TEST(Texts, LanguageZeroIsFrenchAnyOtherEnglish)
{
    EXPECT_EQ(tr(Text::Imported, 0), "Importé !");
    EXPECT_EQ(tr(Text::Imported, 1), "Imported!");
    // Any value other than 0, here 7, gives English.
    EXPECT_EQ(tr(Text::Imported, 7), "Imported!");
}

TEST(Texts, FolderExistsMessage)
{
    EXPECT_EQ(folderExistsMessage("images", 0), "Erreur ! un dossier nommé \"images\" existe dans ce dossier !");
    EXPECT_EQ(folderExistsMessage("images", 1), "Error ! a folder called \"images\" exists in this folder !");
}

TEST(Texts, FolderTaskMessage)
{
    EXPECT_EQ(folderTaskMessage(Text::CannotDeleteFolder, "/j/images", 0),
              "Erreur ! impossible de supprimer le répertoire \"/j/images\" pour traitement !");
    EXPECT_EQ(folderTaskMessage(Text::CannotDeleteFolder, "/j/images", 1),
              "Error ! impossible to delete the folder \"/j/images\" for processing !");
    EXPECT_EQ(folderTaskMessage(Text::CannotCopyFolder, "/j/masks", 1),
              "Error ! impossible to copy the folder \"/j/masks\" for processing !");
}
