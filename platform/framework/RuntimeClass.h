// Run-time class information: the class name, its schema number, its base
// class and, for classes that can be created by name, a factory.
#pragma once

#include "framework/Defs.h"

class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();      // nullptr: not creatable by name
    const CRuntimeClass* (*m_pfnGetBaseClass)(); // nullptr for CObject itself
    CRuntimeClass* m_pNextClass;          // the list of every class, for lookups by name

    const CRuntimeClass* GetBaseClass() const;
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The class registered under this name, or nullptr.
    static const CRuntimeClass* FromName(const char* className);
    // A new object of the named class; nullptr when the name is unknown or the
    // class cannot be created by name.
    static CObject* CreateObject(const char* className);
};

// Adds a class to the list of every class at static initialisation.
struct ClassRegistration
{
    explicit ClassRegistration(CRuntimeClass* runtimeClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                  \
public:                                                                              \
    static const CRuntimeClass* GetThisClass();                                      \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                \
    DECLARE_DYNAMIC(class_name)                                                      \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, factory)              \
    static CRuntimeClass class_name##_runtimeClass = {                               \
        #class_name, sizeof(class_name), schema, factory, &base_name::GetThisClass,  \
        nullptr};                                                                    \
    static ClassRegistration class_name##_registration(&class_name##_runtimeClass);  \
    const CRuntimeClass* class_name::GetThisClass() { return &class_name##_runtimeClass; } \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                     \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                   \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                              \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, &class_name::CreateObject)
