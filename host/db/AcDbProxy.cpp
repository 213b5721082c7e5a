// Proxies for classes the host does not know, and creating objects by class name.
#include "host/db/AcDbProxy.h"

#include "host/db/AcDbDwgFiler.h"
#include "host/ed/CommandLine.h"
#include "host/rx/AcRxClass.h"
#include "host/rx/AcRxDictionary.h"
#include "host/rx/acrx.h"

namespace {

// Passed to ZHOST_RX_HOST_MEMBERS below, so that creating either class yields a bare proxy with
// empty ProxyData.
AcRxObject* MakeProxyObject() { return new AcDbProxyObject; }
AcRxObject* MakeProxyEntity() { return new AcDbProxyEntity; }

// Everything left in the filer after the common part.
Acad::ErrorStatus TakeRest(AcDbDwgFiler* filer, std::vector<zhost::FilerItem>& items) {
  // Only a MemoryFiler can hand over its remaining items. Any other filer gets eNotApplicable as
  // its status and the kept items stay as they were. Items are gathered locally and assigned only
  // after takeItem returns null.
  zhost::MemoryFiler* memory = dynamic_cast<zhost::MemoryFiler*>(filer);
  if (!memory) {
    filer->setFilerStatus(Acad::eNotApplicable);
    return Acad::eNotApplicable;
  }
  std::vector<zhost::FilerItem> rest;
  while (const zhost::FilerItem* item = memory->takeItem()) rest.push_back(*item);
  items = rest;
  return Acad::eOk;
}

// The kept items go back after the common part, in the same order in which TakeRest took them. The
// filer's status is returned, so a failed append is reported.
Acad::ErrorStatus PutRest(AcDbDwgFiler* filer, const std::vector<zhost::FilerItem>& items) {
  zhost::MemoryFiler* memory = dynamic_cast<zhost::MemoryFiler*>(filer);
  if (!memory) {
    filer->setFilerStatus(Acad::eNotApplicable);
    return Acad::eNotApplicable;
  }
  for (const zhost::FilerItem& item : items) memory->append(item);
  memory->seek(0, 2);
  return memory->filerStatus();
}

// The array is cleared first, then every non-null id among the kept items is appended in item
// order. Duplicates are not removed.
void ReferenceIds(const zhost::ProxyData& data, AcDbObjectIdArray& ids) {
  ids.removeAll();
  for (const zhost::FilerItem& item : data.items)
    if (item.isId() && !item.id.isNull()) ids.append(item.id);
}

}  // namespace

ZHOST_RX_HOST_MEMBERS(AcDbProxyObject, AcDbObject, MakeProxyObject)
ZHOST_RX_HOST_MEMBERS(AcDbProxyEntity, AcDbEntity, MakeProxyEntity)

AcDbProxyObject::AcDbProxyObject() = default;
AcDbProxyObject::~AcDbProxyObject() = default;

Acad::ErrorStatus AcDbProxyObject::getReferenceId(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ReferenceIds(data_, ids);
  return Acad::eOk;
}

// The erasing flag is ignored, so unerasing faces the same kEraseAllowed check as erasing.
Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean) {
  return (data_.proxyFlags & AcDb::kEraseAllowed) ? Acad::eOk : Acad::eNotAllowedForThisProxy;
}

// The base part must be written first, so the raw items land exactly where the class's own data
// followed it when read.
Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return PutRest(filer, data_.items);
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return TakeRest(filer, data_.items);
}

AcDbProxyEntity::AcDbProxyEntity() = default;
AcDbProxyEntity::~AcDbProxyEntity() = default;

Acad::ErrorStatus AcDbProxyEntity::getReferenceId(AcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ReferenceIds(data_, ids);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean) {
  return (data_.proxyFlags & AcDb::kEraseAllowed) ? Acad::eOk : Acad::eNotAllowedForThisProxy;
}

Acad::ErrorStatus AcDbProxyEntity::subTransformBy(const AcGeMatrix3d&) {
  // The class's geometry is unknown: even an allowed transformation cannot move it.
  return (data_.proxyFlags & AcDb::kTransformAllowed) ? Acad::eNotApplicable : Acad::eNotAllowedForThisProxy;
}

// Refused whatever the proxy flags say, since the class's geometry is unknown.
Acad::ErrorStatus AcDbProxyEntity::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotAllowedForThisProxy; }

void AcDbProxyEntity::subList() const {
  acutPrintf(L"\n                  Proxy of class \"%s\" (%s)", data_.className.c_str(), data_.appName.c_str());
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  return PutRest(filer, data_.items);
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return TakeRest(filer, data_.items);
}

namespace zhost {

// A null class counts as not an entity.
bool ClassIsEntity(const AcRxClass* cls) { return cls && cls->isDerivedFrom(AcDbEntity::desc()); }

// The whole ProxyData is copied, items included, although they are normally empty until the proxy
// files in.
AcDbObject* NewProxy(const ProxyData& cls, bool isEntity) {
  if (isEntity) {
    AcDbProxyEntity* proxy = new AcDbProxyEntity;
    proxy->setProxyData(cls);
    return proxy;
  }
  AcDbProxyObject* proxy = new AcDbProxyObject;
  proxy->setProxyData(cls);
  return proxy;
}

AcRxClass* ConstructibleClass(const std::wstring& className) {
  EnsureHostClasses();
  return RegisteredConstructibleClass(className);
}

// A missing class dictionary, an unknown name, or an entry that is not a database-object class all
// give null.
AcRxClass* RegisteredConstructibleClass(const std::wstring& className) {
  AcRxDictionary* classes = acrxClassDictionary;
  AcRxClass* known = classes ? AcRxClass::cast(classes->at(className.c_str())) : nullptr;
  return known && known->isDerivedFrom(AcDbObject::desc()) ? known : nullptr;
}

// The registered class is tried first. When create() yields nothing or a non-AcDbObject, that
// result is deleted and a proxy takes its place.
AcDbObject* CreateObjectOfClass(const ProxyData& cls, bool isEntity) {
  if (AcRxClass* known = ConstructibleClass(cls.className)) {
    AcRxObject* made = known->create();
    if (AcDbObject* obj = AcDbObject::cast(made)) return obj;
    delete made;
  }
  return NewProxy(cls, isEntity);
}

// Builds a ProxyData with versions 0 and no items, then takes the same path as the overload above.
AcDbObject* CreateObjectOfClass(const std::wstring& className, const std::wstring& dxfName, const std::wstring& appName,
                                int proxyFlags, bool isEntity) {
  ProxyData data;
  data.className = className;
  data.dxfName = dxfName;
  data.appName = appName;
  data.proxyFlags = proxyFlags;
  return CreateObjectOfClass(data, isEntity);
}

}  // namespace zhost
