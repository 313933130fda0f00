/*
 * Keeps a linked list of class records and answers questions about names, ancestry and creation
 * from it. Each record links itself in through ClassRegistration, and the list nodes are the
 * records themselves, so nothing is allocated.
 */
#include "framework/RuntimeClass.h"

#include <cstring>

namespace
{
// Registered classes, in a function-local static so that registration from any
// translation unit's static initialisers finds it ready.
CRuntimeClass*& FirstClass()
{
    static CRuntimeClass* first = nullptr;
    return first;
}
}

ClassRegistration::ClassRegistration(CRuntimeClass* runtimeClass)
{
    // Added at the head, so for two classes with one name FromName finds the later registered.
    runtimeClass->m_pNextClass = FirstClass();
    FirstClass() = runtimeClass;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::GetBaseClass() const
{
    return m_pfnGetBaseClass != nullptr ? m_pfnGetBaseClass() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at this class, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->GetBaseClass())
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr)
        return nullptr;
    for (CRuntimeClass* c = FirstClass(); c != nullptr; c = c->m_pNextClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return c;
    return nullptr;
}

// The caller owns the new object.
CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* c = FromName(className);
    return c != nullptr ? c->CreateObject() : nullptr;
}
