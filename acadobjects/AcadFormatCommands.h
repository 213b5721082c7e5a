// The commands that format the host's own dimensions and texts by the add-on's rules, or take
// the texts' mark away again.
#pragma once

// "QTRV_SetZenkoraDims": selected host dimensions are marked and formatted.
void SetZenkoraDimsCommand();
// "QTRV_SetZenkoraTexts": selected texts and multiline texts are marked and formatted.
void SetZenkoraTextsCommand();
// "QTRV_UnsetZenkoraTexts": selected formatted texts lose their mark ("ZENKORA_DATA" stays).
void UnsetZenkoraTextsCommand();
// The palette's update of texts: selected texts that are formatted already take the palette's
// text settings; returns how many did.
int ActualizeZenkoraTexts();
