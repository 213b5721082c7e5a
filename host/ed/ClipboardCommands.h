// COPYCLIP and PASTECLIP between drawings through a clipboard drawing, and DROPGEOM.
#pragma once

namespace zhost {

void RegisterClipboardCommands();

}  // namespace zhost
