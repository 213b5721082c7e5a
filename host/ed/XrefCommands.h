// XATTACH, XREF and BIND: drawing files attached as external references.
#pragma once

namespace zhost {

void RegisterXrefCommands();

}  // namespace zhost
