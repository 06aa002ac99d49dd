// The English texts shown on screen, by message id.
#include "lang/Catalogue.h"

namespace lang {

// LookUpMessage matches the id field, not the position, and hands the text on unchanged, so the
// padding and colons of 2 and 3 and the line breaks of 26 belong to the text. The bound is
// kMessageCount: a 39th entry does not compile until that constant is raised, and a missing one
// would leave a last entry with id 0 and no text. Keep the texts distinct, because FuzzJob::IdOf
// searches from text to id and stops at the first match.
const CatalogueEntry kEnglishCatalogue[kMessageCount] = {
    {1, u"Version Korvel(&A)..."},
    {2, u"Record file             : "},
    {3, u"Convert save folder : "},
    {4, u"Browse"},
    {5, u"OK"},
    {6, u"Cancel"},
    {7, u"Break"},
    {8, u"Please select a folder"},
    {9, u"Record file has not been specified."},
    {10, u"Specified record file name is wrong."},
    {11, u"Specified record file does not exist."},
    {12, u"Specified record file could not be opened."},
    {13, u"Specified record file contents could not be loaded."},
    {14, u"Specified record file format is wrong."},
    {15, u"Folder to save the converted data has not been specified."},
    {16, u"There is no specified save folder."},
    {17, u"Folder to save the converted data could not be created."},
    {18, u"Could not get the free disk space."},
    {19, u"Free disk space is not enough."},
    {20, u"The path entered is too long."},
    {21, u"There is no record data."},
    {22, u"Working memory could not be secured."},
    {23, u"Work file could not be opened."},
    {24, u"Photo data format is wrong."},
    {25, u"File for photo data could not be opened."},
    {26,
     u"There is a possibility that the contents of the\n"
     u"specified record file is broken.\n"
     u"\n"
     u"Do you want to continue to convert?\n"
     u"\n"},
    {27, u"Total record number : "},
    {28, u"Validity record number : "},
    {29, u"Waiting for setting..."},
    {30, u"Record data is being read..."},
    {31, u"Record data is being sorted..."},
    {32, u"Record data storage capacity is being calculated..."},
    {33, u"Record data is being converted..."},
    {34, u"The removal of the working files and folders..."},
    {35, u"User data storage capacity is being calculated..."},
    {36, u"User data is being converted..."},
    {37, u"Record data conversion was completed."},
    {38, u"User data conversion was completed."},
};

// The index of an id here is the id less 101, so 114 sits at index 13. LookUpMessage accepts only
// arrays of exactly kMessageCount entries, so this table, with its own bound, cannot be passed to
// it. Text 114 is a language tag for the pages' lang attribute, not wording to be read.
const CatalogueEntry kEnglishViewTexts[kViewMessageCount] = {
    {101, u"Date"},
    {102, u"Time"},
    {103, u"ID"},
    {104, u"Name"},
    {105, u"Photo"},
    {106, u"First time"},
    {107, u"Last time"},
    {108, u"Records"},
    {109, u"Month"},
    {110, u"Access records"},
    {111, u"Access records by month"},
    {112, u"Spreadsheet"},
    {113, u"Daily summary"},
    {114, u"en"},
    {115, u"Also write spreadsheets and photo pages"},
    {116, u"Access record files and user files cannot be converted together."},
    {117, u"Record file"},
    {118, u"Records"},
    {119, u"Days"},
    {120, u"Span"},
};

}  // namespace lang
