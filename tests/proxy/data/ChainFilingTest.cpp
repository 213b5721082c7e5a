// Filing of the chain dimension: round trips through the copy filer and through real drawing
// files, the 16-bit layout, older formats, repairs on reading, proxies for what this program
// cannot read, and damaged data.
#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbArc.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbProxy.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "tests/proxy/data/ChainDataFixture.h"

namespace {

using zhost::FilerItem;
using zhost::FilerItemType;
using zhost::MemoryFiler;

// Adds nothing to ChainDataFixture. The cases use its options, its temporary directory and its
// filing helpers.
class ChainFilingTest : public ChainDataFixture {};

// The drawing file functions report errors as wide text, while gtest messages take UTF-8.
std::string Narrow(const std::wstring& text) { return zhost::ToUtf8(text); }

// After appending, the database owns the entity. Closing it and model space lets later code open
// them again.
AcDbObjectId Append(AcDbDatabase* db, AcDbEntity* ent) {
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite));
  AcDbObjectId id;
  EXPECT_EQ(Acad::eOk, ms->appendAcDbEntity(id, ent));
  ent->close();
  ms->close();
  return id;
}

// Writes the chain, lets `edit` change the items, reads a new chain from them.
template <class Edit>
std::unique_ptr<QBdim> RoundTrip(const QBdim& chain, Acad::ErrorStatus& es, Edit edit) {
  // The items are written once into memory, and edit sees them before FileIn reads a fresh chain
  // from them. es carries the status of that reading to the caller.
  MemoryFiler filer;
  FileOut(chain, filer);
  edit(filer.items());
  return std::unique_ptr<QBdim>(FileIn(filer, es));
}

std::unique_ptr<QBdim> RoundTrip(const QBdim& chain, Acad::ErrorStatus& es) {
  // An edit that does nothing.
  return RoundTrip(chain, es, [](std::vector<FilerItem>&) {});
}

TEST_F(ChainFilingTest, ChainComesBackMemberByMember) {
  struct Case {
    int extensions;
    bool arc;
  } cases[] = {{2, false}, {6, false}, {4, true}};
  // Two and six extensions cover straight chains of different length, and four on an arc cover the
  // arc block.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extensions);
    std::unique_ptr<QBdim> chain(MakeFilledChain(c.extensions, c.arc));
    Acad::ErrorStatus es = Acad::eOk;
    std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
    ASSERT_EQ(Acad::eOk, es);
    ExpectSameChain(*chain, *back);
  }
}

TEST_F(ChainFilingTest, IntegersAreFiledWithSixteenBitsAndTheRunningVersion) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(3));
  // Integers go to the filer as 16 bits, so 70000 keeps only its low part: 70000 - 65536 = 4464.
  chain->arrayInt[IND_I_ExtLine] = 70000;
  chain->arrayInt[IND_I_AppVersion] = 1999;
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  EXPECT_EQ(4464u, back->arrayInt[IND_I_ExtLine]);
  // The version filed is not the stored 1999 but the one the running program writes, read back as
  // 51021.
  EXPECT_EQ(51021u, back->arrayInt[IND_I_AppVersion]);
  // The stored value is not touched by writing.
  EXPECT_EQ(1999u, chain->arrayInt[IND_I_AppVersion]);
}

TEST_F(ChainFilingTest, ArcBlockCountsOneMoreThanItsPoints) {
  const int n = 4;
  std::unique_ptr<QBdim> arc(MakeFilledChain(n, true));
  MemoryFiler filer;
  FileOut(*arc, filer);
  const std::vector<FilerItem>& items = filer.items();
  // From the end: end mark, n flags, flag count, n parameters, parameter count, 7 points,
  // subentity, arc id, arc count.
  const size_t countAt = items.size() - 1 - n - 1 - n - 1 - 7 - 1 - 1 - 1;
  // For n = 4 the count stands 22 items before the end. It is 8 for 7 arc points and is followed
  // by the arc's hard pointer and the 16-bit subentity.
  EXPECT_EQ(FilerItemType::kInt16, items[countAt].type);
  EXPECT_EQ(8, items[countAt].i);
  EXPECT_EQ(FilerItemType::kHardPointerId, items[countAt + 1].type);
  EXPECT_EQ(FilerItemType::kUInt16, items[countAt + 2].type);
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back(FileIn(filer, es));
  ASSERT_EQ(Acad::eOk, es);
  // Reading turns the count 8 back into 7 points.
  EXPECT_EQ(7, back->m_arcPoints.length());

  std::unique_ptr<QBdim> straight(MakeFilledChain(n));
  MemoryFiler plain;
  FileOut(*straight, plain);
  const std::vector<FilerItem>& p = plain.items();
  // A straight chain writes two 16-bit zeros just before the flag count and the n flags.
  const size_t zerosAt = p.size() - 1 - n - 1 - 2;
  for (size_t k = zerosAt; k < zerosAt + 2; ++k) {
    EXPECT_EQ(FilerItemType::kInt16, p[k].type);
    EXPECT_EQ(0, p[k].i);
  }
  // The zeros read as no arc: a null arc id and no arc points.
  back.reset(FileIn(plain, es));
  ASSERT_EQ(Acad::eOk, es);
  EXPECT_TRUE(back->m_arcObjectId.isNull());
  EXPECT_EQ(0, back->m_arcPoints.length());
}

TEST_F(ChainFilingTest, PerExtensionArraysOfTheWrongSizeAreRepaired) {
  const int n = 3;
  std::unique_ptr<QBdim> chain(MakeFilledChain(n));
  // One text more than extensions, of which the read chain keeps the first n.
  chain->arrayText.Add(L"one too many");
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  ASSERT_EQ(n, back->arrayText.GetSize());
  for (int k = 0; k < n; ++k) EXPECT_STREQ(chain->arrayText[k], back->arrayText[k]);

  // A flag block that does not match the extensions reads as all flags 0.
  chain->arrayText.SetSize(n);
  back = RoundTrip(*chain, es, [&](std::vector<FilerItem>& items) {
    // The flag count stands behind the end mark and the n flags. It is lowered to n - 1 and one
    // flag removed, so the block agrees with itself but not with the extensions.
    const size_t countAt = items.size() - 1 - n - 1;
    items[countAt].i = n - 1;
    items.erase(items.begin() + static_cast<long>(countAt) + 1);
  });
  ASSERT_EQ(Acad::eOk, es);
  ASSERT_EQ(n, back->arrayExtFlags.GetSize());
  for (int k = 0; k < n; ++k) EXPECT_EQ(0u, back->arrayExtFlags[k]);

  // Flags out of step in memory are written as zeros for every extension.
  chain->arrayExtFlags.SetSize(n + 2);
  chain->arrayExtFlags[0] = EXTFLAG_LEADER;
  back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  ASSERT_EQ(n, back->arrayExtFlags.GetSize());
  EXPECT_EQ(0u, back->arrayExtFlags[0]);
}

TEST_F(ChainFilingTest, ReadingIntoAChainReplacesWhatItHeld) {
  // As undo does: the filed state read back into the same chain after it was changed.
  std::unique_ptr<QBdim> chain(MakeFilledChain(3, true));
  MemoryFiler filer;
  FileOut(*chain, filer);
  // The target differs in extension count, appended texts and arc points, so anything left over
  // from it would fail the comparison.
  std::unique_ptr<QBdim> changed(MakeFilledChain(5, true));
  changed->AppendTextList.Add(new AppendingText);
  changed->m_arcPoints.append(AcGePoint3d(1, 1, 1));
  // Without rewinding, reading would start past the last item written.
  filer.rewind();
  ASSERT_EQ(Acad::eOk, changed->dwgInFields(&filer));
  ExpectSameChain(*chain, *changed);
}

TEST_F(ChainFilingTest, AppendedTextsForTheFirstExtensionMergeIntoOne) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(3));
  // The list holds owned raw pointers, so its entries are deleted before it is cleared.
  for (INT_PTR k = 0; k < chain->AppendTextList.GetSize(); ++k) delete chain->AppendTextList[k];
  chain->AppendTextList.RemoveAll();
  const short exts[] = {0, 1};
  for (short e : exts) {
    AppendingText* text = new AppendingText;
    text->iExt = e;
    text->ptPosition.set(e, e + 1.0, 0);
    text->iPosition = e;
    text->strText = e ? L"later" : L"earlier";
    text->dValue = 10.0 + e;
    text->iMode = static_cast<short>(5 + e);
    text->strExtra = e ? L"x-later" : L"x-earlier";
    chain->AppendTextList.Add(text);
  }
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  // The entries for extensions 0 and 1 become one. Extension, text, value, position index and
  // point come from the later entry, and mode and extra text from the earlier.
  ASSERT_EQ(1, back->AppendTextList.GetSize());
  const AppendingText* merged = back->AppendingTextAt(0);
  EXPECT_EQ(1, merged->iExt);
  EXPECT_STREQ(L"later", merged->strText);
  EXPECT_DOUBLE_EQ(11.0, merged->dValue);
  EXPECT_EQ(1, merged->iPosition);
  EXPECT_EQ(AcGePoint3d(1, 2, 0), merged->ptPosition);
  EXPECT_EQ(5, merged->iMode);
  EXPECT_STREQ(L"x-earlier", merged->strExtra);
}

TEST_F(ChainFilingTest, OlderFormatsReadWithWorldAxesAndDefaultDirection) {
  struct Case {
    int version;
    bool hasDirection;
  } cases[] = {{1, false}, {2, true}};
  // base counts the items of the entity part, so items[base] is the chain's own version number.
  const size_t base = EntityPartItems();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::unique_ptr<QBdim> chain(MakeFilledChain(3));
    Acad::ErrorStatus es = Acad::eOk;
    std::unique_ptr<QBdim> back = RoundTrip(*chain, es, [&](std::vector<FilerItem>& items) {
      items[base].i = c.version;
      // version, type, origin, 3 axes, rotation, direction
      if (!c.hasDirection) items.erase(items.begin() + static_cast<long>(base) + 7);
      items.erase(items.begin() + static_cast<long>(base) + 2, items.begin() + static_cast<long>(base) + 6);
    });
    ASSERT_EQ(Acad::eOk, es);
    // Without origin and axes in the data, the chain reads the world origin and axes. Version 1
    // also lacks the direction and gets the X axis, while version 2 keeps the filed one.
    EXPECT_EQ(AcGePoint3d::kOrigin, back->m_xyzOrigin);
    EXPECT_EQ(AcGeVector3d::kXAxis, back->m_xyzAxis[0]);
    EXPECT_EQ(AcGeVector3d::kYAxis, back->m_xyzAxis[1]);
    EXPECT_EQ(AcGeVector3d::kZAxis, back->m_xyzAxis[2]);
    EXPECT_EQ(c.hasDirection ? chain->m_vectorDim : AcGeVector3d::kXAxis, back->m_vectorDim);
    EXPECT_DOUBLE_EQ(chain->m_dRotation, back->m_dRotation);
    EXPECT_EQ(chain->arrayPoints.length(), back->arrayPoints.length());
  }
}

TEST_F(ChainFilingTest, ZeroAxesAndDirectionAreRepaired) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(2));
  // A zero axis and a zero direction are read back as world axes and the X axis.
  chain->m_xyzAxis[1].set(0, 0, 0);
  chain->m_vectorDim.set(0, 0, 0);
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  EXPECT_EQ(AcGeVector3d::kXAxis, back->m_xyzAxis[0]);
  EXPECT_EQ(AcGeVector3d::kYAxis, back->m_xyzAxis[1]);
  EXPECT_EQ(AcGeVector3d::kZAxis, back->m_xyzAxis[2]);
  EXPECT_EQ(AcGeVector3d::kXAxis, back->m_vectorDim);
}

TEST_F(ChainFilingTest, MissingOptionsOnFileAreTakenFromTheGlobalSet) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(2));
  // The option arrays are cut below the global sizes before writing.
  chain->arrayDouble.SetSize(4);
  chain->arrayInt.SetSize(5);
  chain->arrayString.SetSize(1);
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es);
  ASSERT_EQ(Acad::eOk, es);
  const ModeOptionSet& global = options->dimSet;
  // Read back, each array has the global length: filed entries keep the chain's values, and the
  // named index past the cut takes the global one.
  ASSERT_EQ(global.arrayDouble.GetSize(), back->arrayDouble.GetSize());
  EXPECT_DOUBLE_EQ(chain->arrayDouble[3], back->arrayDouble[3]);
  EXPECT_DOUBLE_EQ(global.arrayDouble[IND_D_AcadUnits], back->arrayDouble[IND_D_AcadUnits]);
  ASSERT_EQ(global.arrayInt.GetSize(), back->arrayInt.GetSize());
  EXPECT_EQ(chain->arrayInt[4], back->arrayInt[4]);
  EXPECT_EQ(global.arrayInt[IND_I_TrimZero], back->arrayInt[IND_I_TrimZero]);
  ASSERT_EQ(global.arrayString.GetSize(), back->arrayString.GetSize());
  EXPECT_STREQ(chain->arrayString[0], back->arrayString[0]);
  EXPECT_STREQ(global.arrayString[IND_S_TextStyle], back->arrayString[IND_S_TextStyle]);
}

TEST_F(ChainFilingTest, WhatThisProgramCannotReadIsLeftToAProxy) {
  const size_t base = EntityPartItems();
  struct Case {
    const char* name;
    bool arc;
    int extensions;
    int version;
  } cases[] = {{"newer format", false, 3, 5}, {"version 3 arc chain without its arc", true, 3, 3},
               {"no extensions", false, 0, 4}};
  // Each case departs from a readable chain in one point: a version above the one written, an arc
  // chain at version 3, or no extensions. Each makes the reader answer eMakeMeProxy.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QBdim> chain(MakeFilledChain(c.extensions, c.arc));
    Acad::ErrorStatus es = Acad::eOk;
    // Only the status matters; the returned chain is dropped at once.
    RoundTrip(*chain, es, [&](std::vector<FilerItem>& items) { items[base].i = c.version; });
    EXPECT_EQ(Acad::eMakeMeProxy, es);
  }
}

TEST_F(ChainFilingTest, NothingIsFiledWithoutOptions) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(2));
  MemoryFiler written;
  FileOut(*chain, written);
  const size_t base = EntityPartItems();

  std::unique_ptr<QBdim> empty(MakeFilledChain(2));
  empty->arrayString.RemoveAll();
  MemoryFiler refused;
  // Without option texts the chain refuses to write and adds nothing after the entity part.
  EXPECT_EQ(Acad::eInvalidInput, empty->dwgOutFields(&refused));
  EXPECT_EQ(base, refused.items().size());

  // With the global options gone, a full chain can neither write nor read the items written
  // before.
  DropOptions();
  MemoryFiler none;
  EXPECT_EQ(Acad::eInvalidInput, chain->dwgOutFields(&none));
  EXPECT_EQ(base, none.items().size());
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdim> back(FileIn(written, es));
  EXPECT_EQ(Acad::eInvalidInput, es);
}

TEST_F(ChainFilingTest, TruncatedDataIsRefusedAtEveryLength) {
  std::unique_ptr<QBdim> chain(MakeFilledChain(3, true));
  MemoryFiler filer;
  FileOut(*chain, filer);
  const std::vector<FilerItem> all = filer.items();
  // Every prefix from the end of the entity part to one item short of the whole must fail to read.
  for (size_t cut = EntityPartItems(); cut < all.size(); ++cut) {
    MemoryFiler part;
    for (size_t k = 0; k < cut; ++k) part.append(all[k]);
    Acad::ErrorStatus es = Acad::eOk;
    std::unique_ptr<QBdim> back(FileIn(part, es));
    EXPECT_NE(Acad::eOk, es) << "cut at " << cut;
  }
}

// A database with a straight chain and an arc chain on a real arc.
struct ChainDrawing {
  // The database is built with its default objects, so model space and a text style exist.
  std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
  AcDbObjectId straightId, arcChainId, arcId;

  ChainDrawing() {
    arcId = Append(db.get(), new AcDbArc(AcGePoint3d(0, 0, 0), 10.0, 0.0, 1.5));
    QBdim* straight = MakeFilledChain(4);
    // The text style id comes from this database, so the filed reference stays within the drawing.
    straight->m_idTextStyle = db->textstyle();
    straightId = Append(db.get(), straight);
    QBdim* arc = MakeFilledChain(3, true);
    // The arc chain refers to the real arc by its id.
    arc->m_arcObjectId = arcId;
    arcChainId = Append(db.get(), arc);
  }
};

TEST_F(ChainFilingTest, ChainsComeBackFromADrawingFile) {
  ChainDrawing drawing;
  const std::wstring path = zhost::FromUtf8(dir.file("chains.dwg"));
  std::wstring error;
  ASSERT_EQ(Acad::eOk, zhost::WriteDrawingFile(drawing.db.get(), path, error)) << Narrow(error);
  std::unique_ptr<AcDbDatabase> back(zhost::ReadDrawingFile(path, error));
  ASSERT_TRUE(back) << Narrow(error);

  for (AcDbObjectId original : {drawing.straightId, drawing.arcChainId}) {
    AcDbObjectId id;
    // Each chain is found in the read database by the handle it had when written.
    ASSERT_EQ(Acad::eOk, back->getAcDbObjectId(id, false, original.handle()));
    QBdim* read = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(read, id, AcDb::kForRead));
    QBdim* written = nullptr;
    // The written chain is still in the first database and is opened there to compare with the
    // read one.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(written, original, AcDb::kForRead));
    ExpectSameChain(*written, *read);
    if (read->IsDimArc()) {
      // The arc chain's reference to its arc comes back as a valid id.
      EXPECT_TRUE(read->m_arcObjectId.isValid());
    }
    written->close();
    read->close();
  }
}

TEST_F(ChainFilingTest, OptionsBeyondTheGlobalSetAndEveryKindOfTextComeBackFromAFile) {
  // A chain of a later program may carry more options than this program's global set; an
  // option emptied on the chain stays empty although the global one is not.
  const ModeOptionSet& global = options->dimSet;
  // globalText is the first option text that is not empty in the global set, and the test needs
  // one to empty on the chain.
  INT_PTR globalText = 0;
  while (globalText < global.arrayString.GetSize() && global.arrayString[globalText].IsEmpty()) ++globalText;
  ASSERT_LT(globalText, global.arrayString.GetSize());
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  QBdim* chain = MakeFilledChain(3);
  // One entry of each kind beyond the global set.
  chain->arrayDouble.Add(99.5);
  chain->arrayString.Add(L"beyond the global set");
  chain->arrayInt.Add(77);
  // Emptied on the chain, so reading must not fill it from the global set.
  chain->arrayString[globalText] = CString();
  // Text beyond ASCII, with one character outside 16 bits, and a text of one character.
  chain->arrayText[1] = L"H\u00f6he \u00b10,00 m\u00b2 \u20ac \U0001F4D0";
  chain->arrayText[2] = L"x";
  const AcDbObjectId chainId = Append(db.get(), chain);

  const std::wstring path = zhost::FromUtf8(dir.file("more-options.dwg"));
  std::wstring error;
  ASSERT_EQ(Acad::eOk, zhost::WriteDrawingFile(db.get(), path, error)) << Narrow(error);
  std::unique_ptr<AcDbDatabase> back(zhost::ReadDrawingFile(path, error));
  ASSERT_TRUE(back) << Narrow(error);
  AcDbObjectId id;
  ASSERT_EQ(Acad::eOk, back->getAcDbObjectId(id, false, chainId.handle()));
  QBdim* read = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(read, id, AcDb::kForRead));
  QBdim* written = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(written, chainId, AcDb::kForRead));
  ExpectSameChain(*written, *read);
  // The read chain keeps the option texts beyond the global length.
  EXPECT_GT(read->arrayString.GetSize(), global.arrayString.GetSize());
  written->close();
  read->close();
}

TEST_F(ChainFilingTest, TextsEndAtTheirFirstNul) {
  const std::wstring withNul(L"ab\0cd", 5);
  std::unique_ptr<QBdim> chain(MakeFilledChain(3));
  // Written up to the NUL.
  chain->arrayString[1] = CString(withNul);
  MemoryFiler filer;
  FileOut(*chain, filer);
  // Counts filed texts equal to the cut "ab": exactly one, the option text set here.
  size_t cut = 0;
  for (const FilerItem& item : filer.items()) {
    if (item.type != FilerItemType::kString) continue;
    EXPECT_EQ(std::wstring::npos, item.s.find(L'\0'));
    if (item.s == L"ab") ++cut;
  }
  EXPECT_EQ(1u, cut);

  // Read up to the NUL.
  Acad::ErrorStatus es = Acad::eOk;
  // The filed copies of extension text 1 and option text 0 are replaced by the text with its NUL.
  std::unique_ptr<QBdim> back = RoundTrip(*chain, es, [&](std::vector<FilerItem>& items) {
    for (FilerItem& item : items) {
      if (item.type == FilerItemType::kString && item.s == chain->arrayText[1].str()) item.s = withNul;
      if (item.type == FilerItemType::kString && item.s == chain->arrayString[0].str()) item.s = withNul;
    }
  });
  ASSERT_EQ(Acad::eOk, es);
  // Both read as the part before the NUL.
  EXPECT_EQ(std::wstring(L"ab"), back->arrayText[1].str());
  EXPECT_EQ(std::wstring(L"ab"), back->arrayString[0].str());
}

TEST_F(ChainFilingTest, NewerChainIsKeptAsProxyAndSavedUnchanged) {
  // A chain of a later program: this program's layout with a later version number.
  std::unique_ptr<QBdim> chain(MakeFilledChain(3));
  MemoryFiler filer;
  FileOut(*chain, filer);
  zhost::ProxyData data;
  data.className = L"QBdim";
  data.dxfName = L"QTRV_ZENKORA";
  data.appName = L"zenkora";
  data.proxyFlags = 3071;
  data.items.assign(filer.items().begin() + static_cast<long>(EntityPartItems()), filer.items().end());
  // The proxy holds the chain's items after the entity part, under the chain's class names, with
  // the version raised to 5.
  data.items[0].i = 5;
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  AcDbProxyEntity* proxy = new AcDbProxyEntity;
  proxy->setProxyData(data);
  AcDbObjectId proxyId = Append(db.get(), proxy);

  std::wstring error;
  const std::wstring first = zhost::FromUtf8(dir.file("later.dwg"));
  const std::wstring second = zhost::FromUtf8(dir.file("later-again.dwg"));
  ASSERT_EQ(Acad::eOk, zhost::WriteDrawingFile(db.get(), first, error)) << Narrow(error);
  std::unique_ptr<AcDbDatabase> back(zhost::ReadDrawingFile(first, error));
  ASSERT_TRUE(back) << Narrow(error);
  AcDbObjectId id;
  ASSERT_EQ(Acad::eOk, back->getAcDbObjectId(id, false, proxyId.handle()));
  AcDbEntity* read = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(read, id, AcDb::kForRead));
  // The raised version makes the reader refuse, so the drawing holds a proxy rather than a chain.
  EXPECT_TRUE(read->isAProxy());
  read->close();
  ASSERT_EQ(Acad::eOk, zhost::WriteDrawingFile(back.get(), second, error)) << Narrow(error);
  // Saving the read drawing again gives the same bytes, so the proxy's data passes through
  // unchanged.
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("later.dwg")), zktest::ReadFileBytes(dir.file("later-again.dwg")));
}

}  // namespace
