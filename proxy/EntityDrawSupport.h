// Drawing support shared by the add-on's entities: the global text-background switch set for
// one entity's drawing, and the colour of texts from the text-height colour map of a mode.
#pragma once

#include "host/db/AcDbObjectId.h"

// The global WipeOut switch set to `on` for the scope and restored whatever happens.
class WipeOutSwitchScope {
 public:
  explicit WipeOutSwitchScope(bool on);
  ~WipeOutSwitchScope();
  WipeOutSwitchScope(const WipeOutSwitchScope&) = delete;
  WipeOutSwitchScope& operator=(const WipeOutSwitchScope&) = delete;

 private:
  int saved_;
};

// A style draws with a TrueType font when its font file ends in "TTF" or it has no font file.
bool IsTrueTypeStyle(AcDbObjectId styleId);

// The "TextHeight2Color" colour of `mode` for a text height (the "TrueType" entry for a TrueType
// style); 0 without the option object or a matching entry.
int TextColorOfMode(int mode, AcDbObjectId styleId, double textHeight);
