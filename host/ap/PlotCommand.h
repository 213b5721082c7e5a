// PLOT: the current layout, or the model when the model is shown, written to a PDF or SVG sheet
// at a chosen paper size, orientation and scale, regenerated with the plot flag set.
#pragma once

namespace zhost {

void RegisterPlotCommand();

}  // namespace zhost
