// The host's own context menu: what a right click in the drawing view opens when no message
// filter takes it. At the command prompt it offers "Repeat <last command>" and, for the objects
// selected (the pickfirst set), "Erase", "Move", "Copy" and "Properties" (the LIST command), and
// "Cancel" (drops the selection); while a command runs, "Enter" and "Cancel". The choice is the
// user's own input: a command goes to the command prompt, Enter and Cancel answer the prompt.
#pragma once

namespace zhost {

// Shows the menu (written to the transcript; the script's "%menu" answers it) and carries out
// the choice.
void ShowHostContextMenu();

}  // namespace zhost
