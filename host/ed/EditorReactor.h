// Editor reactors: AcEditorReactor (what the editor tells applications about commands, LISP
// evaluations, system variables and the drawings being opened, saved and closed) and AcEditor,
// the object under "AcEditor" in the system registry that keeps them. The command processor fires
// the command notifications for every command, built-in or registered; the system variables,
// the document manager and the file commands fire the others.
#pragma once

#include <functional>
#include <vector>

#include "host/db/AcDbArrays.h"
#include "host/rx/AcRxObject.h"
#include "host/rx/adesk.h"
#include "host/rx/ads.h"

class AcDbDatabase;

class AcEditorReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEditorReactor);
  ~AcEditorReactor() override;

  // cmdStr: the command's global name, upper case.
  virtual void commandWillStart(const ACHAR* cmdStr);
  virtual void commandEnded(const ACHAR* cmdStr);
  // The command took a cancel (ESC, "*cancel*") at one of its prompts.
  virtual void commandCancelled(const ACHAR* cmdStr);
  // The command ended with an exception or reported a failure.
  virtual void commandFailed(const ACHAR* cmdStr);
  virtual void unknownCommand(const ACHAR* cmdStr, AcDbVoidPtrArray* al);
  // firstLine: the expression as typed.
  virtual void lispWillStart(const ACHAR* firstLine);
  virtual void lispEnded();
  virtual void lispCancelled();
  // varName upper case; success false when the new value was refused.
  virtual void sysVarChanged(const ACHAR* varName, Adesk::Boolean success);
  // OPEN is about to read the file (fileName as typed).
  virtual void beginDwgOpen(const ACHAR* fileName);
  // A drawing is about to close (CLOSE), while it is still open and current.
  virtual void beginClose(AcDbDatabase* pDwg);
  // SAVE, QSAVE and SAVEAS: before writing, after writing, and when the save did not happen.
  virtual void beginSave(AcDbDatabase* pDwg, const ACHAR* pIntendedName);
  virtual void saveComplete(AcDbDatabase* pDwg, const ACHAR* pActualName);
  virtual void abortSave(AcDbDatabase* pDwg);
};

class AcEditor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEditor);

  // Not owned; adding one twice keeps one entry. A reactor may remove itself (or another) while
  // being notified: notification goes over a snapshot and skips removed reactors.
  void addReactor(AcEditorReactor* newObj);
  void removeReactor(AcEditorReactor* delObj);

  // Host side
  bool hasReactor(const AcEditorReactor* r) const;
  // Reactor callbacks are module code: what one throws is reported on the command line and the
  // next reactor is still notified.
  template <class Fn>
  void notify(Fn fn) {
    std::vector<AcEditorReactor*> snapshot = reactors_;
    for (AcEditorReactor* r : snapshot)
      if (hasReactor(r)) notifyOne(r, [&] { fn(r); });
  }

 private:
  static void notifyOne(AcEditorReactor* r, const std::function<void()>& call);
  std::vector<AcEditorReactor*> reactors_;
};

// The editor object in the system registry (registered at first use).
AcEditor* acedEditorPtr();
#define acedEditor acedEditorPtr()
