// PDF of a plot sheet, drawn with cairo: one page of the paper's size, the primitives in the
// printable area with their pens, texts as the lettering font's outlines (the same as the SVG's).
#pragma once

#include <string>

#include "host/gi/PlotSheet.h"

namespace zhost {

// The PDF bytes of the record's entities of one space on the sheet; false with the reason.
bool RenderPdf(const RegenRecord& record, AcDbObjectId blockId, const PlotSheet& sheet, std::string& pdf,
               std::wstring* error);

}  // namespace zhost
