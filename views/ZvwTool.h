// CZvwTool: the tool bar of an archive window (Update, Add, Extract, Close)
// that also takes drops: files dropped on Add are zipped into the archive,
// archive members dropped on Extract are extracted. Which of the two a
// point means is the plain function ZvwToolDropChoice; EvaluateDrop puts
// the choice into the drag manager's description. The bar is an OLE drop
// target of its own (a CDropTarget with the bar as its drop site),
// registered when the bar is made and revoked when its window goes.
#pragma once

#include "app/controls/CorvTool.h"
#include "operations/DropSite.h"

#include <cstdint>

// The bar's bitmap, its entries and its sizes.
constexpr UINT kZvwToolBitmap = 138;
constexpr UINT ID_ZVW_UPDATE = 32816;
constexpr UINT ID_ZVW_ADD = 33040;
constexpr UINT ID_ZVW_EXTRACT = 107;
constexpr UINT ID_ZVW_CLOSE = 57602;
constexpr UINT kZvwToolButtons[] = {ID_ZVW_UPDATE, 0, ID_ZVW_ADD, 0, ID_ZVW_EXTRACT, 0, ID_ZVW_CLOSE};
constexpr int kZvwAddButton = 2;
constexpr int kZvwExtractButton = 4;
constexpr SIZE kZvwButtonSize{39, 29};
constexpr SIZE kZvwImageSize{31, 21};

struct ZvwDropChoice
{
    uint8_t targetType = 0; // DropTargetType
    uint8_t action = 0;     // DropActionCode
    bool clearsTarget = false; // the target folder and file become -1 as well
    bool operator==(const ZvwDropChoice&) const = default;
};

// What a drag of sourceType (DragSourceType) over button (-1 none) means.
ZvwDropChoice ZvwToolDropChoice(int button, int sourceType);

class CDropTarget;

class CZvwTool : public CCorvTool, public DropSite
{
    DECLARE_DYNAMIC(CZvwTool)
public:
    CZvwTool();
    ~CZvwTool() override;

    // Creates the bar on the frame with its bitmap and seven entries, and
    // registers it as a drop target (without OLE on the thread it takes no
    // drops, and is made all the same).
    BOOL CreateBar(CWnd* frame);
    // The drag over a screen point (nullptr: none): sets the drag manager's
    // target, its type and action, and has the source view update its
    // effect. Returns the button under the point, or -1.
    int EvaluateDrop(const POINT* screenPoint);

    void OnDropSiteOver(POINT screenPoint) override;
    void OnDropSiteLeave() override;

    // The bar's drop target, one reference and an external lock held, and
    // whether it is registered for the bar's window.
    CDropTarget* m_pDropTarget = nullptr;
    bool m_bDropTargetRegistered = false;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();

private:
    void ReleaseDropTarget();
};
