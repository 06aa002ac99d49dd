// Where the main dialog offers its about entry (command IDM_ABOUTBOX).
#pragma once

class CKorvelDlg;

// Called once the language is chosen. An empty about text offers nothing.
void OfferAboutEntry(CKorvelDlg& dialog);
