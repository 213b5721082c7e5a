// QBdimJig: the jig that builds a chain dimension from two measured points. Stage 0 drags the
// dimension line, stage 1 adds one further measured point per pass and drags it into place.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/ed/AcEdJig.h"
#include "host/ge/AcGePoint3d.h"

class QBdim;

// A jig never builds a chain with more extensions than this.
constexpr int kMaxJigExtensions = 100;

class QBdimJig : public AcEdJig {
 public:
  // The chain from p1 and p2 (world) with its dimension line through their middle; arcId and
  // arcSubent name the measured curve of an arc chain (type 3).
  QBdimJig(const AcGePoint3d& p1, const AcGePoint3d& p2, int type, AcDbObjectId arcId, int arcSubent);
  // Deletes the chain when it was not appended.
  ~QBdimJig() override;
  QBdimJig(const QBdimJig&) = delete;
  QBdimJig& operator=(const QBdimJig&) = delete;

  // Runs both stages; appends the chain (dimObjId) unless the dimension line was not placed.
  // True when the last input was a point or another input string.
  bool dragAcquire();

  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  AcDbObjectId dimObjId;
  QBdim* m_pKorvex = nullptr;
  int m_iStage = 0;
  AcGePoint3d m_ptLast;
  int m_iLastExt = 0;

 private:
  // drag() with its failures turned into kCancel.
  DragStatus SafeDrag();
  // The prompt and the click memory of stage 0.
  void BeginPlacement();
  // Stage 0 ends with `status`: true when the chain is to be appended.
  bool EndPlacement(DragStatus status);
  // The end of stage 1: the dragged extension dropped (unless it was fixed), duplicates and
  // zero-length segments removed, texts placed again.
  void FinishPoints(bool dropDragged);
  // The "Lagepunkt" keyword: the dimension-line point at DimLineDist from a position point, on
  // the side of a second point. kNormal with `point` set, or kCancel.
  DragStatus PositionByDistance(AcGePoint3d& point);
  void AppendChain();
  bool IsStraight() const;

  // Whether the sampler has applied a point to what is dragged now (a fresh extension or a
  // fresh stage has not been placed yet, so an equal point still counts as a change).
  bool m_bPlaced = false;
  // The "Lagepunkt" keyword placed the dimension line in the last stage-0 pass.
  bool m_bPlacedByKeyword = false;
};
