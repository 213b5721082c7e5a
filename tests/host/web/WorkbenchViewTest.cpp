// The workbench's view of the drawing: after the whole state, each change carries only the
// entities that were drawn anew or are gone, and the draw order as the page can work it out.
#include "host/web/WorkbenchView.h"

#include <gtest/gtest.h>

#include "host/ap/AcApDocManager.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

void RunLines(std::vector<std::wstring> lines) {
  zhost::LinesSource source(std::move(lines));
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  processor.setSource(&source);
  processor.run();
  processor.setSource(nullptr);
}

std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

TEST(WorkbenchView, SendsOnlyWhatChanged) {
  zktest::TempDir dir;
  zhost::Console::instance().setQuiet(true);
  acDocManagerPtr()->newDocument();
  RunLines({L"LINE", L"0,0", L"10,0", L"", L"LINE", L"0,5", L"10,5", L""});
  zhost::WorkbenchView view(dir.path());
  const json whole = view.changes();
  ASSERT_EQ(2u, whole["order"].size()) << whole.dump();
  const std::string first = whole["order"][0], second = whole["order"][1];
  EXPECT_EQ((std::vector<std::string>{first, second}), Keys(whole["ents"]));

  EXPECT_EQ(json::object(), view.changes()) << "nothing happened";

  RunLines({L"ERASE", L"0,0", L""});
  json change = view.changes();
  EXPECT_EQ(json({first}), change["gone"]) << change.dump();
  EXPECT_FALSE(change.contains("ents") || change.contains("order") || change.contains("added")) << change.dump();

  RunLines({L"LINE", L"0,9", L"10,9", L""});
  change = view.changes();
  ASSERT_EQ(1u, change["ents"].size()) << change.dump();
  const std::string third = Keys(change["ents"])[0];
  EXPECT_EQ(json({third}), change["added"]) << change.dump();
  EXPECT_FALSE(change.contains("order") || change.contains("gone")) << change.dump();
  EXPECT_EQ(json({second, third}), view.snapshot()["order"]);
  EXPECT_EQ((std::vector<std::string>{second, third}), Keys(view.snapshot()["ents"]));

  // A layer's colour changes how every entity on it looks, though none of them changed.
  RunLines({L"-LAYER", L"Color", L"1", L"0", L""});
  change = view.changes();
  ASSERT_TRUE(change.contains("ents")) << change.dump();
  EXPECT_EQ((std::vector<std::string>{second, third}), Keys(change["ents"]));
  EXPECT_EQ("#ff0000", change["ents"][second][0]["c"]) << change.dump();
  zhost::CommandProcessor::instance().reset();
}

}  // namespace
