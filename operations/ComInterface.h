// The QueryInterface answer of the drag-and-drop objects: each is one plain
// COM object with IUnknown and its own interface, no aggregation.
#pragma once

#include <windows.h>
#include <unknwn.h>

// The object itself, with a reference added, for IUnknown and `own`;
// E_NOINTERFACE and a null pointer for any other identifier.
template <typename Interface>
HRESULT AnswerInterface(Interface* self, REFIID iid, REFIID own, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, own)) {
        *object = self;
        self->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}
