// TILEMODE, LAYOUT, PSPACE and MSPACE: the model tab and the drawing's layout.
#pragma once

namespace zhost {

void RegisterLayoutCommands();

}  // namespace zhost
