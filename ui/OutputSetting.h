// Whether the dialog's job also writes the spreadsheets and photo pages,
// kept between runs in the toolkit's configuration store. Nothing is
// written there until the operator changes the check box.
#pragma once

bool LoadWriteViewsSetting();
void SaveWriteViewsSetting(bool on);
