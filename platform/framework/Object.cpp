/*
 * Gives the root class its run-time record and answers kind and serialisation questions through
 * the virtual GetRuntimeClass, so the answers concern the object's actual class.
 */
#include "framework/Object.h"

// Schema 0xFFFF marks a class that cannot be serialised; IsSerializable tests for it.
static CRuntimeClass CObject_runtimeClass = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static ClassRegistration CObject_registration(&CObject_runtimeClass);

const CRuntimeClass* CObject::GetThisClass()
{
    return &CObject_runtimeClass;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
