// The editor object and the default (empty) reactor notifications.
#include "host/ed/EditorReactor.h"

#include <algorithm>

#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxClass.h"
#include "host/rx/AcRxDictionary.h"

ZHOST_RX_HOST_MEMBERS(AcEditorReactor, AcRxObject, nullptr)
ZHOST_RX_HOST_MEMBERS(AcEditor, AcRxObject, nullptr)

AcEditorReactor::~AcEditorReactor() {
  // A reactor deleted without being removed must not be notified afterwards.
  AcEditor* editor = AcEditor::cast(acrxSysRegistry()->at(ACRX_EDITOR));
  // The editor is looked up in the registry rather than through acedEditorPtr, so destroying a
  // reactor never creates the editor; when none is registered there is no list to remove the
  // reactor from.
  if (editor) editor->removeReactor(this);
}

// Each default notification does nothing, so a derived reactor overrides only the events it cares
// about.
void AcEditorReactor::commandWillStart(const ACHAR*) {}
void AcEditorReactor::commandEnded(const ACHAR*) {}
void AcEditorReactor::commandCancelled(const ACHAR*) {}
void AcEditorReactor::commandFailed(const ACHAR*) {}
void AcEditorReactor::unknownCommand(const ACHAR*, AcDbVoidPtrArray*) {}
void AcEditorReactor::lispWillStart(const ACHAR*) {}
void AcEditorReactor::lispEnded() {}
void AcEditorReactor::lispCancelled() {}
void AcEditorReactor::sysVarChanged(const ACHAR*, Adesk::Boolean) {}
void AcEditorReactor::beginDwgOpen(const ACHAR*) {}
void AcEditorReactor::beginClose(AcDbDatabase*) {}
void AcEditorReactor::beginSave(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::saveComplete(AcDbDatabase*, const ACHAR*) {}
void AcEditorReactor::abortSave(AcDbDatabase*) {}

// Runs one reactor's callback so that a throw ends only that callback: an MFC CException pointer
// is released with Delete before the message, any other exception is only reported, and notify
// goes on to the next reactor.
void AcEditor::notifyOne(AcEditorReactor*, const std::function<void()>& call) {
  try {
    call();
  } catch (CException* e) {
    e->Delete();
    zhost::PrintLine(L"An editor reactor ended with an exception.");
  } catch (...) {
    zhost::PrintLine(L"An editor reactor ended with an exception.");
  }
}

void AcEditor::addReactor(AcEditorReactor* newObj) {
  // A null pointer is ignored and a reactor already in the list is not added again, so each
  // reactor hears each event at most once.
  if (newObj && !hasReactor(newObj)) reactors_.push_back(newObj);
}

void AcEditor::removeReactor(AcEditorReactor* delObj) {
  // Erase-remove takes out every entry equal to delObj, and removing one that is not there changes
  // nothing; because notify walks a copy and checks hasReactor, a removal during a notification is
  // seen by the later reactors of that same pass.
  reactors_.erase(std::remove(reactors_.begin(), reactors_.end(), delObj), reactors_.end());
}

bool AcEditor::hasReactor(const AcEditorReactor* r) const {
  return std::find(reactors_.begin(), reactors_.end(), r) != reactors_.end();
}

AcEditor* acedEditorPtr() {
  AcRxDictionary* registry = acrxSysRegistry();
  AcEditor* editor = AcEditor::cast(registry->at(ACRX_EDITOR));
  // The editor is made and stored under ACRX_EDITOR only when the registry has none; later calls
  // get that same registered object.
  if (!editor) {
    editor = new AcEditor();
    registry->atPut(ACRX_EDITOR, editor);
  }
  return editor;
}
