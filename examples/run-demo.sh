#!/bin/sh
# Runs the demo in a fresh application-data folder under out/: the module script (transcript
# kept), then the dimensioned plan that chain_plan builds, opened in zhost with the modules
# loaded and written as a host drawing, DXF and SVG, plotted, and edited with the host's own
# tools (grips, stretch, block, clipboard, plot); then the chains made through the commands
# on a room drawn by script, and a chain by fence line across a furniture plan from the
# librecad-data package; then the height marks: a section whose levels are marked, a plan whose
# marks are linked to them, a section mark moved and the plan's links refreshed; then the
# section's height marks edited by right clicks; a plan whose chains are edited by right clicks;
# chain texts placed by hand in the text-position dialog; a new option file made in the option
# sheet and a chain made with it; three chains and two height marks changed together in
# the properties dialog; find and replace across a folder; last, the host's own dimensions
# formatted, converted into a chain and back.
set -e
bin=${1:?usage: run-demo.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
out=out
rm -rf "$out/appdata"
mkdir -p "$out/appdata/quillbar/zenkora"
# An installation puts the parameter descriptions into the user's data folder.
cp "$bin/DimParam.ini" "$out/appdata/quillbar/zenkora/"
"$bin/zhost" --appdata "$out/appdata" "$here/demo.scr" | tee "$out/demo-transcript.txt"
echo
"$bin/chain_plan" "$out/appdata" "$out/demo-plan.dwg"
"$bin/zhost" --appdata "$out/appdata" --open "$out/demo-plan.dwg" --save "$out/demo.dwg" \
  --dxf "$out/demo.dxf" --svg "$out/demo.svg" "$here/plan-view.scr" | tee "$out/plan-transcript.txt"
echo
# The plan plotted on an A3 sheet, as PDF and as SVG.
"$bin/zhost" --appdata "$out/appdata" --open "$out/demo.dwg" "$here/plot-plan.scr" | tee "$out/plot-transcript.txt"
echo
# The plan edited with the host's own tools (examples/edit-with-host-tools.scr): grips, a stretch,
# the bay window's arc dragged, a chain made into a block and inserted turned, a plot on A3
# (out/plan-A3.pdf) and a chain pasted into a new drawing. The
# script saves its drawings itself; SAVEAS would ask before replacing those of an earlier run.
rm -f "$out/host-tools.dwg" "$out/host-tools-paste.dwg"
"$bin/zhost" --appdata "$out/appdata" --open "$out/demo.dwg" "$here/edit-with-host-tools.scr" |
  tee "$out/host-tools-transcript.txt"
echo
"$bin/zhost" --appdata "$out/appdata" --save "$out/chains.dwg" --dxf "$out/chains.dxf" --svg "$out/chains.svg" \
  "$here/chains.scr" | tee "$out/chains-transcript.txt"
echo
plans=/usr/share/librecad/library/plan/architect
furniture="$plans/Complete-Lib-V.dxf"
if [ -f "$furniture" ]; then
  "$bin/zhost" --appdata "$out/appdata" --open "$furniture" --save "$out/chains-plan.dwg" \
    --dxf "$out/chains-plan.dxf" --svg "$out/chains-plan.svg" "$here/chains-plan.scr" |
    tee "$out/chains-plan-transcript.txt"
  echo
  planfiles="$out/chains-plan.dwg, $out/chains-plan.dxf, $out/chains-plan.svg ($out/chains-plan-transcript.txt)"
else
  echo "$furniture not found (Debian package librecad-data): the furniture plan is left out."
  planfiles="(not made)"
fi
# Height marks across two drawings: the section first, then the plan (with the section open, so
# its marks can be picked), then a section mark moved in the section drawing, and last the plan's
# links refreshed from the section file.
"$bin/zhost" --appdata "$out/appdata" --save "$out/section.dwg" "$here/section.scr" | tee "$out/section-transcript.txt"
echo
# plan.scr saves the new plan as out/plan.dwg itself (relative to the folder make runs in).
rm -f "$out/plan.dwg"
"$bin/zhost" --appdata "$out/appdata" --open "$out/section.dwg" "$here/plan.scr" | tee "$out/plan-marks-transcript.txt"
echo
"$bin/zhost" --appdata "$out/appdata" --open "$out/section.dwg" --save "$out/section.dwg" --dxf "$out/section.dxf" \
  --svg "$out/section.svg" "$here/section-move.scr" | tee -a "$out/section-transcript.txt"
echo
"$bin/zhost" --appdata "$out/appdata" --open "$out/plan.dwg" --save "$out/plan.dwg" --dxf "$out/plan.dxf" \
  --svg "$out/plan.svg" "$here/plan-refresh.scr" | tee -a "$out/plan-marks-transcript.txt"
echo
# The section's height marks edited through their context menus (examples/edit-levels.scr): the
# drawing before is the section as saved above.
cp "$out/section.svg" "$out/levels-before.svg"
"$bin/zhost" --appdata "$out/appdata" --open "$out/section.dwg" --save "$out/levels.dwg" --dxf "$out/levels.dxf" \
  --svg "$out/levels-after.svg" "$here/edit-levels.scr" | tee "$out/levels-transcript.txt"
echo
# Chain texts placed by hand in the text-position dialog: the plan before (the script up to the
# dialog) and after.
sed -n '1,/^; Texts moved/p' "$here/edit-chains-movement.scr" > "$out/movement-before.scr"
"$bin/zhost" --appdata "$out/appdata" --save "$out/movement-before.dwg" --svg "$out/movement-before.svg" \
  "$out/movement-before.scr" > /dev/null
rm -f "$out/movement-before.scr"
"$bin/zhost" --appdata "$out/appdata" --save "$out/movement-after.dwg" --svg "$out/movement-after.svg" \
  "$here/edit-chains-movement.scr" | tee "$out/movement-transcript.txt"
# The option files and the option sheet: a new option file made in the sheet, then a chain with it.
rm -f "$out/options-demo.ini"
"$bin/zhost" --appdata "$out/appdata" --save "$out/options.dwg" --svg "$out/options.svg" "$here/options.scr" |
  tee "$out/options-transcript.txt"
echo
# Chains edited by right clicks: the plan dimensioned by commands first, then its chains edited
# through their context menus.
"$bin/zhost" --appdata "$out/appdata" --save "$out/edit-chains-before.dwg" --dxf "$out/edit-chains-before.dxf" \
  --svg "$out/edit-chains-before.svg" "$here/edit-chains-plan.scr" | tee "$out/edit-chains-transcript.txt"
echo
"$bin/zhost" --appdata "$out/appdata" --open "$out/edit-chains-before.dwg" --save "$out/edit-chains-after.dwg" \
  --dxf "$out/edit-chains-after.dxf" --svg "$out/edit-chains-after.svg" "$here/edit-chains.scr" |
  tee -a "$out/edit-chains-transcript.txt"
echo
# Three chains and two height marks changed together in the properties dialog.
"$bin/zhost" --appdata "$out/appdata" --save "$out/properties.dwg" --svg "$out/properties.svg" \
  "$here/properties.scr" | tee "$out/properties-transcript.txt"
echo
# Find and replace across a project folder (examples/replace.scr): copies of the section, the
# plan linked to it and the edited chain plan; the texts and the plan's link path are replaced.
rm -rf "$out/replace"
mkdir -p "$out/replace/project"
cp "$out/section.dwg" "$out/replace/project/section.dwg"
cp "$out/plan.dwg" "$out/replace/project/plan.dwg"
cp "$out/edit-chains-after.dwg" "$out/replace/project/chains.dwg"
"$bin/zhost" --appdata "$out/appdata" --open "$out/replace/project/plan.dwg" --svg "$out/replace/plan.svg" \
  "$here/replace.scr" | tee "$out/replace-transcript.txt"
echo
# The host's own dimensions (examples/host-dims.scr) step by step: each run takes the script up
# to the end of one step, so every step's drawing is exported (out/host-dims-1.dxf ... -4.dxf).
# Each run starts from the default settings in an application-data folder of its own.
for step in 1 2 3 4; do
  awk -v last="$step" '/^; Step [0-9]+:/ { n = $3 + 0 } n <= last' "$here/host-dims.scr" > "$out/host-dims-$step.scr"
  rm -rf "$out/appdata-host-dims"
  "$bin/zhost" --appdata "$out/appdata-host-dims" --save "$out/host-dims-$step.dwg" --dxf "$out/host-dims-$step.dxf" \
    --svg "$out/host-dims-$step.svg" "$out/host-dims-$step.scr" > "$out/host-dims-$step-transcript.txt"
  rm -f "$out/host-dims-$step.scr"
done
rm -rf "$out/appdata-host-dims"
cat "$out/host-dims-4-transcript.txt"
echo
echo "Transcripts: $out/demo-transcript.txt, $out/plan-transcript.txt, $out/chains-transcript.txt"
echo "Plan: $out/demo.dwg, $out/demo.dxf, $out/demo.svg; settings written: $out/appdata/quillbar/zenkora/Zenkora.ini"
echo "Plan plotted on A3: $out/plot-plan-A3.pdf (to fit), $out/plot-plan-A3.svg (1:100) ($out/plot-transcript.txt)"
echo "Plan edited with the host's tools: $out/host-tools.dwg, .dxf, .svg, plotted to $out/plan-A3.pdf; the chain"
echo "  pasted into a new drawing: $out/host-tools-paste.dwg, .dxf ($out/host-tools-transcript.txt)"
echo "Chains by command: $out/chains.dwg, $out/chains.dxf, $out/chains.svg"
echo "Chain by fence line on the furniture plan: $planfiles"
echo "Height marks: $out/section.dwg, $out/section.dxf, $out/section.svg and $out/plan.dwg, $out/plan.dxf, $out/plan.svg"
echo "  ($out/section-transcript.txt, $out/plan-marks-transcript.txt)"
echo "Properties dialog: $out/properties.dwg, $out/properties.svg ($out/properties-transcript.txt)"
echo "Option sheet: $out/options-demo.ini, $out/options.dwg, $out/options.svg ($out/options-transcript.txt)"
echo "Chain texts moved in the text-position dialog: $out/movement-before.svg, $out/movement-after.svg ($out/movement-transcript.txt)"
echo "Height marks edited by right clicks: $out/levels-before.svg -> $out/levels-after.svg, $out/levels.dwg, $out/levels.dxf"
echo "  ($out/levels-transcript.txt)"
echo "Chains edited by right clicks: $out/edit-chains-before.svg and $out/edit-chains-after.svg (.dwg, .dxf;"
echo "  $out/edit-chains-transcript.txt)"
echo "Find and replace: $out/replace/project/*.dwg ($out/replace-transcript.txt)"
echo "Host dimensions formatted and converted: $out/host-dims-1.dxf ... $out/host-dims-4.dxf (.svg, .dwg;"
echo "  $out/host-dims-4-transcript.txt)"
