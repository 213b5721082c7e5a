// The refresh of every link of a drawing (RefreshHDimAutoValues) over n plan marks whose value 1
// is linked to section marks in 1 or 10 other drawing files of the run's folder. The files are
// not open as documents, so the refresh reads each of them into a side database. Then the links of
// one file that was damaged after they were made. Reports the time per link and how it grows with n.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/HeightMarks.h"
#include "bench/ModuleEnvironment.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/GlobDimOptions.h"

namespace {

zkbench::ModuleEnvironment& Module() {
  static zkbench::ModuleEnvironment module{L"/bench/height_links.arx"};
  if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  return module;
}

// n plan marks in a drawing of their own, mark i linked to a member of section file i % files.
struct LinkedDrawings {
  std::unique_ptr<AcDbDatabase> plan;
  std::vector<AcDbObjectId> marks;
  std::vector<double> expected;  // value 1 of the linked section mark
};

LinkedDrawings MakeLinkedDrawings(int n, int files) {
  zkbench::ModuleEnvironment& module = Module();
  std::vector<std::vector<CString>> links(files);
  for (int f = 0; f < files; ++f) {
    AcDbDatabase section(true, true);
    const int members = (n + files - 1) / files;
    const std::vector<AcDbObjectId> ids = zkbench::AppendSectionGroup(module.options(), section, members, 100.0 * f);
    const std::wstring path = zhost::FromUtf8(module.folder() + "/section" + std::to_string(f) + ".dwg");
    const bool saved = section.saveAs(path.c_str()) == Acad::eOk;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    if (!saved) return {};
    for (AcDbObjectId id : ids) links[f].push_back(CString(path.c_str()) + L":" + id.handle().text().c_str());
  }
  LinkedDrawings drawings;
  drawings.plan = std::make_unique<AcDbDatabase>(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(drawings.plan.get());
  std::vector<AcDbEntity*> marks;
  for (int i = 0; i < n; ++i) {
    const int f = i % files;
    const int member = i / files;
    QBdimHeight* mark = zktest::NewHeightMark(module.options().heightSet, 1, HDIM_KIND_MARK, AcGePoint3d(i, 0, 0),
                                              AcGePoint3d(i, 0, 0));
    mark->arrayInt.SetAtGrow(IND_I_HAutoValue1, 1);
    mark->arrayString.SetAtGrow(IND_S_HK_Auto_Handle1, links[f][member]);
    mark->m_dHeight1 = -1.0;
    marks.push_back(mark);
    drawings.expected.push_back(100.0 * f + member + 1.0);
  }
  drawings.marks = zkbench::AppendAll(*drawings.plan, marks);
  return drawings;
}

// The first plan mark (as "i: value, manual text") whose value 1 and manual text do not pass
// `check`; "" when all do.
std::string FirstFailing(const LinkedDrawings& drawings,
                         const std::function<bool(size_t, double, const CString&)>& check) {
  for (size_t i = 0; i < drawings.marks.size(); ++i) {
    QBdimHeight* mark = nullptr;
    if (acdbOpenObject(mark, drawings.marks[i], AcDb::kForRead) != Acad::eOk) return std::to_string(i) + ": not open";
    const double value = mark->GetHeight(1);
    const CString manual = mark->GetText(TX_VALUE1);
    mark->close();
    if (!check(i, value, manual))
      return std::to_string(i) + ": " + std::to_string(value) + ", \"" + zhost::ToUtf8(manual.GetString()) + "\"";
  }
  return "";
}

// Times the refresh of all links of the plan drawing, then checks every mark with `check`.
void TimeRefresh(benchmark::State& state, const LinkedDrawings& drawings, const char* what,
                 const std::function<bool(size_t, double, const CString&)>& check) {
  const int n = static_cast<int>(drawings.marks.size());
  for (auto _ : state) RefreshHDimAutoValues(drawings.plan.get());
  const std::string failing = FirstFailing(drawings, check);
  if (!failing.empty()) state.SkipWithError((std::string(what) + failing).c_str());
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_link"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RefreshLinks(benchmark::State& state, int files) {
  const LinkedDrawings drawings = MakeLinkedDrawings(static_cast<int>(state.range(0)), files);
  if (!drawings.plan) {
    state.SkipWithError("a section drawing could not be saved");
    return;
  }
  const auto taken = [&](size_t i, double value, const CString& manual) {
    return value == drawings.expected[i] && !manual.IsEmpty() && manual.Right(1) != L"#";
  };
  TimeRefresh(state, drawings, "a plan mark did not take its value: ", taken);
}

BENCHMARK_CAPTURE(BM_RefreshLinks, files_1, 1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefreshLinks, files_10, 10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The same links when their one section file was damaged afterwards (cut in half): the refresh
// cannot read it and marks every value with "#". The file is tried once per refresh, not once
// per link.
void BM_RefreshLinksIntoDamagedFile(benchmark::State& state) {
  const LinkedDrawings drawings = MakeLinkedDrawings(static_cast<int>(state.range(0)), 1);
  const std::string path = Module().folder() + "/section0.dwg";
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (!drawings.plan || error) {
    state.SkipWithError("the section drawing could not be saved");
    return;
  }
  std::filesystem::resize_file(path, size / 2, error);
  const auto marked = [](size_t, double value, const CString& manual) {
    return value == -1.0 && manual.Right(1) == L"#";
  };
  TimeRefresh(state, drawings, "a plan mark was not marked: ", marked);
}

BENCHMARK(BM_RefreshLinksIntoDamagedFile)->Arg(100)->Arg(1000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
