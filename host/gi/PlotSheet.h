// A plot: the settings the user gives (device, paper, orientation, scale), the sheet they make
// (paper size in millimetres, the printable area inside the margins and the part of the drawing
// it shows), the pen of a primitive on paper, and writing the sheet as PDF or SVG.
#pragma once

#include <string>

#include "host/db/AcDb.h"
#include "host/gi/AciColors.h"
#include "host/gi/Primitive.h"
#include "host/gi/PrimitiveExtents.h"

class AcDbDatabase;

namespace zhost {

enum class PlotDevice { kPdf, kSvg };

struct PlotSettings {
  PlotDevice device = PlotDevice::kPdf;
  std::wstring paper = L"A3";  // A4, A3, A2, A1 or A0
  bool landscape = true;
  bool fit = true;                     // the drawing as large as the printable area takes it
  double paperUnits = 1, drawingUnits = 100;  // otherwise: paperUnits : drawingUnits (1:100)
  double marginMm = 10;
  bool paperSpace = false;  // the layout instead of the model
};

struct PlotSheet {
  double widthMm = 420, heightMm = 297, marginMm = 10;
  double mmPerUnit = 1;           // paper millimetres per drawing unit
  PlanBox window;                 // the drawing's part that the printable area shows
  // Paper coordinates in millimetres from the top left corner, y down.
  double paperX(double x) const { return marginMm + (x - window.x0) * mmPerUnit; }
  double paperY(double y) const { return marginMm + (window.y1 - y) * mmPerUnit; }
};

// The ISO 216 sizes A0..A4 (any case): false for any other name.
bool PaperSizeMm(const std::wstring& name, double& shortSide, double& longSide);

// Millimetres in one drawing unit (INSUNITS); a drawing without units counts in millimetres.
double DrawingUnitMm(AcDb::UnitsValue units);

// Parses "Fit" or "A:B" (paper units : drawing units, both above zero) into the settings.
bool ParsePlotScale(const std::wstring& text, PlotSettings& settings);

// The sheet that shows extents (the drawing's plan box) centred in the printable area. False
// with the reason when the paper is unknown or the margins leave no printable area.
bool LayOutSheet(const PlanBox& extents, const PlotSettings& settings, double unitMm, PlotSheet& sheet,
                 std::wstring* error);

// The pen of a primitive on paper: its colour on white (colour 7 black) and its line weight in
// millimetres (by layer: the layer's; by block and default: 0.25 mm; 0: the thinnest, 0.05 mm).
Rgb PaperColor(const Primitive& p);
double PaperLineWeightMm(const Primitive& p);

// Regenerates the drawing for plotting (the plot flag set) and writes the sheet to path as the
// settings' device asks, replacing the file safely. False with the reason in *error.
bool WritePlot(AcDbDatabase* db, const PlotSettings& settings, const std::wstring& path, std::wstring* error);

}  // namespace zhost
