#pragma once

// The text drop target: a non-visual component that makes one window control a drag-and-drop target and hands
// the dropped text to its owner. This header is the platform-free part (the IDropTarget-style state machine
// and the effect rule); QtDropControl.h registers it on a Qt widget.

#include "base/AnsiText.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

// The few COM/OLE terms the drop target speaks, with the values the system gives them.
namespace Ole {

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
inline constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

// Key state bits of a drag (grfKeyState).
inline constexpr DWORD MK_LBUTTON = 0x01;
inline constexpr DWORD MK_RBUTTON = 0x02;
inline constexpr DWORD MK_SHIFT = 0x04;
inline constexpr DWORD MK_CONTROL = 0x08;
inline constexpr DWORD MK_MBUTTON = 0x10;
inline constexpr DWORD MK_ALT = 0x20;

inline constexpr std::uint16_t CF_TEXT = 1;
inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_FILE = 2;

struct POINTL {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const POINTL &, const POINTL &) = default;
};

struct FORMATETC {
    std::uint16_t cfFormat = 0;
    const void *ptd = nullptr;
    DWORD dwAspect = 0;
    std::int32_t lindex = 0;
    DWORD tymed = 0;
};

// A storage medium; with TYMED_HGLOBAL `hGlobal` holds the block's bytes.
struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    std::string hGlobal;
};
void ReleaseStgMedium(STGMEDIUM &medium);

enum class IID { IUnknown, IDropTarget, IDataObject };

class IUnknown
{
public:
    virtual HRESULT QueryInterface(IID iid, void **object) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    ~IUnknown() = default;
};

// The source's data: what it offers and, on request, the data itself.
class IDataObject
{
public:
    virtual ~IDataObject() = default;
    virtual HRESULT QueryGetData(const FORMATETC &format) = 0;
    virtual HRESULT GetData(const FORMATETC &format, STGMEDIUM &medium) = 0;
};

// The four calls the system makes while the user drags over a registered window; every one answers S_OK.
class IDropTarget : public IUnknown
{
public:
    virtual HRESULT DragEnter(const std::shared_ptr<IDataObject> &dataObject, DWORD keyState, POINTL point,
                              DWORD &effect) = 0;
    virtual HRESULT DragOver(DWORD keyState, POINTL point, DWORD &effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(const std::shared_ptr<IDataObject> &dataObject, DWORD keyState, POINTL point,
                         DWORD &effect) = 0;

protected:
    ~IDropTarget() = default;
};

// The text format request: CF_TEXT, no target device, content, every index, global memory.
inline constexpr FORMATETC kTextFormat{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
bool isTextFormatRequest(const FORMATETC &format);

} // namespace Ole

namespace Drop {

using Point = Ole::POINTL;

// The keys and mouse buttons held during a drag.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using ShiftState = unsigned;
ShiftState shiftStateOf(Ole::DWORD keyState);

// The window control a target is registered on, as the target sees it. The platform layer provides it.
class Control
{
public:
    virtual ~Control() = default;
    // The control's Name, used in the error texts.
    virtual std::string Name() const = 0;
    // Whether the control's window still exists.
    virtual bool WindowExists() const = 0;
    virtual Point ScreenToClient(Point screen) const = 0;
    // Client coordinates to coordinates relative to the control's window rectangle (its frame included).
    virtual Point ClientToWindow(Point client) const { return client; }
    // RegisterDragDrop and RevokeDragDrop for the control's window; S_OK on success.
    virtual Ole::HRESULT RegisterDragDrop(Ole::IDropTarget *target) = 0;
    virtual Ole::HRESULT RevokeDragDrop() = 0;
};

// One 32 x 32 image filled with the window colour and masked by the same colour: a cursor that shows nothing,
// so the drag image alone is seen.
struct CursorImageList {
    int width = 32;
    int height = 32;
    int count = 1;
    bool transparent = true;
};

// The drag image of a drag started in this program (the image-list drag functions). A platform without such
// images leaves it out.
class DragImages
{
public:
    virtual ~DragImages() = default;
    // The image list of the drag in progress and its hot spot; 0 when the drag carries no image of ours.
    virtual std::uintptr_t GetDragImage(Point &hotSpot) = 0;
    virtual void SetDragCursorImage(const CursorImageList &cursor, int index, Point hotSpot) = 0;
    virtual void DragEnter(Point windowPoint) = 0;
    virtual void DragMove(Point windowPoint) = 0;
    virtual void DragLeave() = 0;
    virtual void DragShowNolock(bool show) = 0;
};

} // namespace Drop

// A component that is also a COM object with a reference count of its own. It holds one reference on itself
// from its creation, so releases by the system never free it: its owner does.
class TInterfacedComponent : public Ole::IUnknown
{
public:
    TInterfacedComponent() = default;
    virtual ~TInterfacedComponent() = default;
    TInterfacedComponent(const TInterfacedComponent &) = delete;
    TInterfacedComponent &operator=(const TInterfacedComponent &) = delete;

    Ole::HRESULT QueryInterface(Ole::IID iid, void **object) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    long RefCount() const { return m_refCount.load(); }

protected:
    // The interfaces the class implements; answers nullptr for the others.
    virtual void *InterfaceFor(Ole::IID iid);

private:
    std::atomic<long> m_refCount{1};
};

enum TDragType : unsigned { dtCopy, dtMove, dtLink };

// A set of TDragType.
class TDragTypes
{
public:
    constexpr TDragTypes() = default;
    constexpr TDragTypes(std::initializer_list<TDragType> types)
    {
        for (TDragType t : types)
            m_bits |= 1u << t;
    }
    constexpr bool contains(TDragType type) const { return (m_bits >> type) & 1u; }
    constexpr bool empty() const { return m_bits == 0; }
    friend constexpr bool operator==(TDragTypes, TDragTypes) = default;

private:
    unsigned m_bits = 0;
};

class TDropTarget;

// Sender, the keys held, the cursor in client coordinates of the target control, and the effect (in and out).
using TDropTargetEvent = std::function<void(TDropTarget *Sender, Drop::ShiftState ShiftState,
                                            Drop::Point Point, Ole::DWORD &Effect)>;
// The drop target's notify event (Sender is the target itself).
using TDropNotifyEvent = std::function<void(TDropTarget *Sender)>;

// The general drop target: knows nothing of data formats.
class TDropTarget : public TInterfacedComponent, public Ole::IDropTarget
{
public:
    TDropTarget();
    ~TDropTarget() override;

    Ole::HRESULT QueryInterface(Ole::IID iid, void **object) override
    {
        return TInterfacedComponent::QueryInterface(iid, object);
    }
    unsigned long AddRef() override { return TInterfacedComponent::AddRef(); }
    unsigned long Release() override { return TInterfacedComponent::Release(); }

    // Makes `control` (none: nullptr) the target's window, revoking the one before; raises AppError
    // "Failed to Register <Name>" when the system refuses.
    void RegisterControl(std::shared_ptr<Drop::Control> control);
    // Revokes the registration; raises AppError "Failed to Unregister <Name>" when the system refuses.
    void RevokeControl();

    TDragTypes Dragtypes() const { return m_dragtypes; }
    void setDragtypes(TDragTypes types) { m_dragtypes = types; }
    bool GetDataOnEnter() const { return m_getDataOnEnter; }
    void setGetDataOnEnter(bool value) { m_getDataOnEnter = value; }
    bool ShowImage() const { return m_showImage; }
    void setShowImage(bool value);

    TDropTargetEvent OnEnter;
    TDropTargetEvent OnDragOver;
    TDropNotifyEvent OnLeave;
    TDropTargetEvent OnDrop;
    TDropTargetEvent OnGetDropEffect;

    // The image-list drag functions; none unless a platform provides them.
    void setDragImages(Drop::DragImages *images) { m_dragImages = images; }

    // State, for the platform layer and the tests.
    bool Registered() const { return m_registered; }
    Drop::Control *TargetControl() const { return m_targetControl.get(); }
    bool HoldsDataObject() const { return m_dataObject != nullptr; }
    Drop::Point LastPoint() const { return m_lastPoint; }
    bool DragImageShown() const { return m_dragImageList != 0; }

    // IDropTarget. All four answer S_OK; `effect` carries the source's allowed effects in and the chosen
    // effect out.
    Ole::HRESULT DragEnter(const std::shared_ptr<Ole::IDataObject> &dataObject, Ole::DWORD keyState,
                           Drop::Point point, Ole::DWORD &effect) override;
    Ole::HRESULT DragOver(Ole::DWORD keyState, Drop::Point point, Ole::DWORD &effect) override;
    Ole::HRESULT DragLeave() override;
    Ole::HRESULT Drop(const std::shared_ptr<Ole::IDataObject> &dataObject, Ole::DWORD keyState,
                      Drop::Point point, Ole::DWORD &effect) override;

    // The virtual operations, in the order of their slots.
protected:
    virtual void FireEnter(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect);
    virtual void FireDragOver(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect);
    virtual void FireDrop(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect);
    virtual void FireLeave();
    // Takes the current data object's data into the component.
    virtual bool FetchData() = 0;
    // Forgets the fetched data.
    virtual void ResetData() = 0;
    // Whether the current data object offers a format this target takes.
    virtual bool AcceptsFormat() = 0;

public:
    // The built-in effect rule, or OnGetDropEffect when it is set.
    virtual Ole::DWORD ChooseEffect(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD allowed);

protected:
    void *InterfaceFor(Ole::IID iid) override;
    Ole::IDataObject *DataObject() const { return m_dataObject.get(); }

private:
    Drop::Point toClient(Drop::Point screen) const;
    void hideDragImage();

    // In the order the component has always kept them.
    std::shared_ptr<Ole::IDataObject> m_dataObject;
    TDragTypes m_dragtypes;
    bool m_registered = false;
    std::shared_ptr<Drop::Control> m_targetControl;
    bool m_getDataOnEnter = false;
    std::unique_ptr<Drop::CursorImageList> m_cursorImageList;
    std::uintptr_t m_dragImageList = 0;
    bool m_showImage = true;
    Drop::Point m_hotSpot;
    Drop::Point m_lastPoint;
    Drop::DragImages *m_dragImages = nullptr;
};

// A drop target for plain text: takes CF_TEXT and keeps it, up to its first zero byte, in DroppedText.
class TDropTextTarget : public TDropTarget
{
public:
    TDropTextTarget() = default;
    ~TDropTextTarget() override = default;

    // The fetched text in the ANSI code page; empty when nothing is fetched.
    const AnsiString &DroppedText() const { return m_droppedText; }

protected:
    bool AcceptsFormat() override;
    bool FetchData() override;
    void ResetData() override;

private:
    AnsiString m_droppedText;
};
