// Text masks take the drawing view's background: a chain with a text background, rendered by
// zhost on a light and on a dark view, hides the lines under its texts in that view's colour.
#include <gtest/gtest.h>

#include <string>

#include "host/win/TextConv.h"
#include "tests/proxy/draw/ChainDrawFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

using TextMaskBackground = ChainDrawFixture;

TEST_F(TextMaskBackground, MaskFillsWithTheViewBackground) {
  QBdim* chain = HorizontalChain({0, 10, 25});
  chain->arrayInt.SetAt(IND_I_WipeOutStatus, 1);
  Append(chain);
  const std::string appdata = SaveForZhost("plan.dwg");
  const std::string dwg = dir.file("plan.dwg");

  struct Case {
    const char* background;
    const char* fill;
  };
  for (const Case& c : {Case{"light", "#ffffff"}, Case{"dark", "#212830"}}) {
    const std::string svg = dir.file(std::string("plan-") + c.background + ".svg");
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", appdata, "--open", dwg, "--svg", svg, "--background", c.background, "-"}, "");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string picture = zktest::ReadFileBytes(svg);
    // The masks are the filled polygons; every one of them has the view's colour.
    int masks = 0;
    for (size_t at = picture.find("<polygon"); at != std::string::npos; at = picture.find("<polygon", at + 1)) {
      const std::string element = picture.substr(at, picture.find('>', at) - at);
      if (element.find("stroke=\"none\"") == std::string::npos) continue;
      ++masks;
      EXPECT_NE(element.find(std::string("fill=\"") + c.fill + "\""), std::string::npos)
          << c.background << ": " << element;
    }
    EXPECT_EQ(masks, 2) << "one mask under each segment text on the " << c.background << " view";
  }
}

}  // namespace
