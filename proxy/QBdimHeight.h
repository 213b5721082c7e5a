// QBdimHeight: the height mark, a custom entity showing one or two level values beside a level
// symbol. One class serves section marks, the group base of a section group and plan marks.
//
// The members are grouped by the files that define them:
//   QBdimHeight.cpp              construction, copying, options, class object, sizes
//   QBdimHeightFiling.cpp        DWG and DXF filing
//   QBdimHeightValues.cpp        values from the group base, group scans, Regenerate
//   QBdimHeightLinks.cpp         plan-mark links to section marks, RefreshHDimAutoValues
//   QBdimHeightTexts.cpp         the value texts (number, sign, manual text, prefix, suffix)
//   QBdimHeightGeometry.cpp      coordinate system, direction, the construction points
//   QBdimHeightTextPlace.cpp     where the value texts stand
//   QBdimHeightDraw.cpp          what a mark draws and its explosion
//   QBdimHeightEdit.cpp          grips, snap points, subentities, transformation, listing
//   QBdimHeightMarks.cpp         the marks over a value text of a picked mark
#pragma once

#include "host/db/AcDbArrays.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/ge/AcGePoint3d.h"
#include "host/ge/AcGePoint3dArray.h"
#include "host/ge/AcGeVector3d.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

// Point slots of m_points (always at least 8).
const int PT_INPUT = 0;     // the measured point
const int PT_DIM = 1;       // the symbol point: tip of the level symbol
const int PT_EXT1 = 2;      // start of the extension line, near the measured point
const int PT_EXT2 = 3;      // end of the extension line, beyond the symbol
const int PT_TEXT1 = 4;     // insertion point of value 1
const int PT_TEXT2 = 5;     // insertion point of value 2
const int PT_TEXTBASE = 6;  // text anchor before the per-position shift
const int PT_SPARE = 7;     // filed, never read
const int HDIM_POINT_COUNT = 8;

// Text slots of m_texts (at least 9; slots 6 to 8 are carried through copying and filing).
const int TX_PREFIX1 = 0;
const int TX_SUFFIX1 = 1;
const int TX_PREFIX2 = 2;
const int TX_SUFFIX2 = 3;
const int TX_VALUE1 = 4;  // manual text of value 1
const int TX_VALUE2 = 5;  // manual text of value 2
const int HDIM_TEXT_COUNT = 9;

// m_iKind.
const int HDIM_KIND_MARK = 0;
const int HDIM_KIND_BASE = 2;

// String option 8: the mark's own handle as recorded at the last save.
const int IND_S_HDimOwnHandle = 8;

// The format version written by dwgOutFields; a later version is kept as a proxy.
const int QBDIMHEIGHT_FILING_VERSION = 2;

// Selection markers: the symbol and its lines; the texts and their lines.
const int HDIM_MARKER_SYMBOL = 1;
const int HDIM_MARKER_TEXT = 2;

// Text position code used only for the side-by-side pass: the text is never shifted.
const int HDIM_ALIGN_NO_SHIFT = 16;

// The texts of one value and where they stand (BuildValueText).
struct HeightValueText {
  CString base;               // prefix, sign and number (the part before a '^')
  CString raised;             // the raised part after a '^' ("" when none)
  CString suffix;             // a space and the suffix, right-trimmed ("" when none)
  double height = 0.0;        // height of the base text and the suffix
  double raisedHeight = 0.0;  // height of the raised part
  AcGePoint3d ptBase;
  AcGePoint3d ptRaised;
  AcGePoint3d ptSuffix;
  AcGePoint3d ptEnd;   // after the suffix (plus an "X" for value 1 of a side-by-side pair)
  double value = 0.0;  // the value after the zero rule
};

class QBdimHeight : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(QBdimHeight);
  // Deletes the class registered by rxInit.
  static void rxUninit();

  // ---- construction, copying, options, sizes (QBdimHeight.cpp) ----
  // Empty option arrays, 8 zero points, 9 empty texts, every other member zero (filing in).
  QBdimHeight();
  // A new mark of the palette's current height options: plan non-zero for a plan mark, kind
  // HDIM_KIND_BASE for a group base; input is the measured point, dim the symbol point.
  QBdimHeight(int plan, int kind, const AcGePoint3d& input, const AcGePoint3d& dim);
  ~QBdimHeight() override = default;
  QBdimHeight(const QBdimHeight&) = delete;
  QBdimHeight& operator=(const QBdimHeight&) = delete;

  // m_vecNormal = (0,0,1); with keepOptions 0 the palette's height options (mode 4 for a plan
  // mark, else 3); then SetCoordSystem(0).
  void Initialize(int keepOptions);
  int CopyFrom(const QBdimHeight* src);
  // Options, text style and entity properties of a mark of the same plan flag; 0 otherwise.
  int CopyOptionsFrom(const QBdimHeight* src);

  // Accessors the creation, the menus and the palette use.
  bool IsPlan() const { return m_bPlan != 0; }
  bool IsBase() const { return m_iKind == HDIM_KIND_BASE; }
  bool IsSectionMark() const { return m_bPlan == 0 && m_iKind != HDIM_KIND_BASE; }
  int GetKind() const { return m_iKind; }
  AcDbObjectId GetBaseId() const { return m_idBase; }
  // The text background in effect: the mark's own WipeOutStatus (1 on, 2 off), else the
  // general option "WipeOut" (QBdimHeightDraw.cpp).
  bool IsWipeOut() const;
  void SetBaseId(AcDbObjectId id);
  // Value k (1 or 2); 0.0 for another k.
  double GetHeight(int k) const;
  void SetHeight(int k, double value);
  // Text slot TX_...; "" outside.
  CString GetText(int slot) const;
  int SetText(int slot, const wchar_t* text);
  // Point slot PT_...; the origin outside.
  AcGePoint3d GetPoint(int slot) const;
  // Guarded option reads and writes (a missing entry reads as 0 / "" and is not written).
  int GetInt(int index) const;
  void SetInt(int index, int value);
  double GetDouble(int index) const;
  CString GetString(int index) const;
  void SetString(int index, const wchar_t* text);
  // The symbol type (int option LastType).
  int GetSymbolType() const;
  // Section mark with symbol type 4, 5 or 6 (body below the level).
  bool IsTipUpType() const;
  // Display state of value 2 in the Format word is not 0.
  bool IsValue2Shown() const;
  // Measure is "m/cm" (without case).
  bool IsMCm() const;
  // recordGraphicsModified when the mark may be written (an open for read records nothing).
  void RecordGraphicsChange();
  // The mark's own handle as hexadecimal text ("" outside a database).
  CString OwnHandleText() const;

  // Display states in a flag word (Format): state of value k (1 or 2), with k 0 the state of
  // value 1 when not 0, else of value 2; and the word with value k's state replaced.
  static int ValueState(UINT word, int k);
  static UINT SetValueState(int state, int k, UINT word);

  // ScaleVal (0 becomes 0.01), or the annotation scale for an annotative scale name.
  double GetScaleValue();
  // x ÷ scale × AcadUnits: millimetres on paper to drawing units.
  double ScaledSize(double x);
  // A size in percent (global double option i, else the mark's own) of the text height.
  double TextPercentSize(int i);
  // The text height of the values in drawing units.
  double TextHeightSize();
  // TextHeight (tenths of a millimetre on paper; 0 is repaired to 50 in place).
  double TextHeightTenths();

  // The mark's coordinate system and transformations into it and back.
  AcGeMatrix3d CoordSystem() const;
  AcGePoint3d ToLocal(const AcGePoint3d& p) const;
  AcGeVector3d ToLocal(const AcGeVector3d& v) const;
  AcGeVector3d ToWorld(const AcGeVector3d& v) const;
  AcGePoint3d ToWorld(const AcGePoint3d& p) const;

  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;

  // ---- filing (QBdimHeightFiling.cpp) ----
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;

  // ---- values and groups (QBdimHeightValues.cpp) ----
  // A section mark's values from its base; other marks refresh their links. Returns value 1.
  double SetCurHeight();
  // Values after a move by v (world); a group base recomputes its members.
  int DimMoved(const AcGeVector3d& v);
  // The base, this mark and the members of its group (nothing for a plan mark).
  int GetArrayDims(AcDbObjectIdArray& ids);
  // Layer and scale of the group made uniform; 1 when anything changed.
  int ScaleOrLayerChanged();
  // Re-applies the palette settings (iType < 1: the options too). 0 without options or drawing.
  int Regenerate(int iType);

  // ---- links of plan marks (QBdimHeightLinks.cpp) ----
  int SetAutoValue(int k, AcDbObjectId src);
  int ClearAutoValue(int k);
  int RefreshAutoValue(int addReactor);
  int UpdateAutoValue(QBdimHeight* src, int k);
  int VerifyAutoValue(const QBdimHeight* src);
  // The persistent-reactor notification from a linked section mark.
  void modified(const AcDbObject* dbObj) override;
  // 1 when manual text k is in effect and differs from value k.
  int IsUserTextChanged(int k);

  // ---- value texts (QBdimHeightTexts.cpp) ----
  // Composes base text, raised part and suffix of value k; returns the value after the zero rule.
  double ComposeValueText(int k, CString& base, CString& raised, CString& suffix);
  // The number of value v by the mark's rules (section: FormatMeasure type 3; plan: Decimals).
  CString FormatHeightNumber(double v);
  // Lower-cased, one leading '-' removed: none of the excluded characters and no letter.
  static bool IsNumericUserText(const wchar_t* text);

  // ---- coordinate system and construction points (QBdimHeightGeometry.cpp) ----
  double GetSymbolSize();
  // The current UCS becomes the mark's coordinate system (force 0: only when unset or equal).
  int SetCoordSystem(int force);
  // Plan marks: direction and rotation from the local x axis.
  int SetVectorDim();
  // The text angle (out) and its reading sign (+1 or -1); flag: side of the mark direction.
  int GetTextDirection(double& angle, int& flag);
  // Section marks: p onto the level of the measured point beside it; 1 when moved.
  int PointProjection(AcGePoint3d& p);
  int SetPointInput(AcGePoint3d p, int grip);
  int SetPointDim(AcGePoint3d p, int grip);
  int SetPointExt1(AcGePoint3d p, int grip);
  int SetPointExt2(AcGePoint3d p, int grip);
  // The grip and snap points: see the file.
  int GetVertices(AcGePoint3dArray& points) const;

  // ---- text places (QBdimHeightTextPlace.cpp) ----
  // Places PT_TEXT1, PT_TEXT2 and PT_TEXTBASE by the text position code.
  int InitPointText(int mode);
  // Texts of value k composed and placed from its text point; 1 when there is a raised part.
  int BuildValueText(int k, HeightValueText& out);
  // Value 2 beside value 1 (TextPosition non-zero).
  int PlaceSideBySide();

  // ---- drawing (QBdimHeightDraw.cpp) ----
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  // Draws into wd or, with wd null, appends the equivalent new entities to entitySet.
  Acad::ErrorStatus DrawHeightMark(AcGiWorldDraw* wd, AcDbVoidPtrArray* entitySet);
  // The colour of the value texts from the text-height colour map (0 when none).
  int GetTextColor();
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

  // ---- editing (QBdimHeightEdit.cpp) ----
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcArray<Adesk::GsMarker>& gsMarkers) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  // ---- marks (QBdimHeightMarks.cpp) ----
  // A wide closed polyline around value 1's texts, appended to model space (out: its id, null
  // when none could be made; a group base has no texts). Kind 4 is the lasting mark of a manual
  // text (value 2's when only that one differs), on the layer of UTextMarkLayer with the record
  // "ZENKORA_UT_MARK"; other kinds are temporary and leave nothing to undo.
  AcDbObjectId& MakeMark(AcDbObjectId& out, int kind);

  // ---- data, in declaration order ----
  CArray<double, double> arrayDouble;
  CStringArray arrayString;
  CUIntArray arrayInt;
  AcGePoint3dArray m_points{0, 8};
  CStringArray m_texts;
  int m_iTextAlign = 0;
  int m_bPlan = 0;
  int m_iKind = HDIM_KIND_MARK;
  AcDbObjectId m_idBase;
  double m_dHeight1 = 0.0;
  double m_dHeight2 = 0.0;
  double m_dSymbolSize = 0.0;
  double m_dRotation = 0.0;
  AcGeVector3d m_vectorDim{0.0, 0.0, 0.0};
  AcGePoint3d m_xyzOrigin;
  AcGeVector3d m_xyzAxis[3];
  AcDbObjectId m_idTextStyle;
  AcGeVector3d m_vecNormal{0.0, 0.0, 1.0};
};
