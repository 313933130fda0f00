// What a view of a catalogue document receives: the framework's update call.
// Stands in for the framework's CView until the document and view classes
// exist; a view then derives from CView and keeps this OnUpdate.
#pragma once

#include "framework/Object.h"

class CCatalogueView
{
public:
    virtual ~CCatalogueView() = default;
    virtual void OnUpdate(CCatalogueView* sender, LPARAM hint, CObject* hintObject) = 0;
};
