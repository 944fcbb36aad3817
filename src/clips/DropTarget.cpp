/*
 * Implements the drop target's side of a drag and drop. DragEnter keeps the source's data object
 * only when AcceptsFormat approves it, and DragOver and Drop act on that kept object, so a refused
 * entry makes both answer DROPEFFECT_NONE. Each of the three chooses its effect through
 * ChooseEffect, which masks the allowed effects by the drag types before applying OnGetDropEffect
 * or the built-in key rule. The drag image, when a platform provides one, is shown on entry, moved
 * on DragOver and hidden on leave or drop. TDropTextTarget supplies the CF_TEXT check, fetch and
 * reset that the base class calls.
 */
#include "clips/DropTarget.h"

#include "base/AppError.h"

namespace Ole {

// Swapping with an empty string frees the block's storage as well, where clear() would keep its
// capacity.
void ReleaseStgMedium(STGMEDIUM &medium)
{
    medium.tymed = TYMED_NULL;
    std::string().swap(medium.hGlobal);
}

// The medium is tested as a bit mask, so a request such as TYMED_HGLOBAL | TYMED_FILE (3) still
// counts as a text request.
bool isTextFormatRequest(const FORMATETC &format)
{
    return format.cfFormat == CF_TEXT && format.ptd == nullptr && format.dwAspect == DVASPECT_CONTENT &&
           format.lindex == -1 && (format.tymed & TYMED_HGLOBAL) != 0;
}

} // namespace Ole

namespace Drop {

// The bit values differ between the two sets: MK_SHIFT 0x04 becomes ssShift 1 and MK_ALT 0x20
// becomes ssAlt 2. For example, keyState 0x0D (left button, Shift, Ctrl) gives ssLeft | ssShift |
// ssCtrl = 13.
ShiftState shiftStateOf(Ole::DWORD keyState)
{
    ShiftState state = 0;
    if (keyState & Ole::MK_SHIFT)
        state |= ssShift;
    if (keyState & Ole::MK_CONTROL)
        state |= ssCtrl;
    if (keyState & Ole::MK_ALT)
        state |= ssAlt;
    if (keyState & Ole::MK_LBUTTON)
        state |= ssLeft;
    if (keyState & Ole::MK_RBUTTON)
        state |= ssRight;
    if (keyState & Ole::MK_MBUTTON)
        state |= ssMiddle;
    return state;
}

} // namespace Drop

// --- TInterfacedComponent ---

Ole::HRESULT TInterfacedComponent::QueryInterface(Ole::IID iid, void **object)
{
    // `*object` is written even when the lookup fails, so the caller's pointer comes back as
    // nullptr with E_NOINTERFACE; a reference is added only for an interface that was found.
    void *found = InterfaceFor(iid);
    if (object)
        *object = found;
    if (!found)
        return Ole::E_NOINTERFACE;
    AddRef();
    return Ole::S_OK;
}

unsigned long TInterfacedComponent::AddRef()
{
    return static_cast<unsigned long>(++m_refCount);
}

// The owner frees the component; the count only tells how many holders there are. Freeing here as well would
// free it twice once its owner lets go.
unsigned long TInterfacedComponent::Release()
{
    // The count is lowered only while it is above zero, so surplus releases stop at 0. A failed
    // compare_exchange_weak reloads `count` with the current value before the loop retries.
    long count = m_refCount.load();
    while (count > 0 && !m_refCount.compare_exchange_weak(count, count - 1)) {
    }
    return static_cast<unsigned long>(count > 0 ? count - 1 : 0);
}

// Only IUnknown is answered here; subclasses add their own interfaces and fall back to this one.
void *TInterfacedComponent::InterfaceFor(Ole::IID iid)
{
    return iid == Ole::IID::IUnknown ? static_cast<Ole::IUnknown *>(this) : nullptr;
}

// --- TDropTarget ---

TDropTarget::TDropTarget() : m_cursorImageList(std::make_unique<Drop::CursorImageList>()) {}

TDropTarget::~TDropTarget()
{
    m_cursorImageList.reset();
    try {
        RevokeControl();
    } catch (const AppError &) {
        // A destructor cannot report; the registration dies with the control's window.
    }
}

void *TDropTarget::InterfaceFor(Ole::IID iid)
{
    if (iid == Ole::IID::IDropTarget)
        return static_cast<Ole::IDropTarget *>(this);
    return TInterfacedComponent::InterfaceFor(iid);
}

// Revoking comes before the new control is taken, so a failed revocation throws and keeps the old
// control. A refused registration keeps the new control with m_registered false, and a later
// RevokeControl then drops it without calling RevokeDragDrop.
void TDropTarget::RegisterControl(std::shared_ptr<Drop::Control> control)
{
    if (control == m_targetControl)
        return;
    if (m_targetControl)
        RevokeControl();
    m_targetControl = std::move(control);
    if (!m_targetControl)
        return;
    if (m_targetControl->RegisterDragDrop(this) != Ole::S_OK)
        throw AppError("Failed to Register " + m_targetControl->Name());
    m_registered = true;
}

void TDropTarget::RevokeControl()
{
    // Only a registration that exists is revoked: one the system refused has nothing to take back.
    const bool wasRegistered = m_registered;
    m_registered = false;
    if (!m_targetControl)
        return;
    // A window that no longer exists is not asked to revoke; the control is simply dropped.
    if (wasRegistered && m_targetControl->WindowExists() && m_targetControl->RevokeDragDrop() != Ole::S_OK) {
        // Still registered with the system: a later revocation tries again.
        m_registered = true;
        throw AppError("Failed to Unregister " + m_targetControl->Name());
    }
    m_targetControl.reset();
}

// Without an image on show, the value only governs the next DragEnter.
void TDropTarget::setShowImage(bool value)
{
    m_showImage = value;
    if (m_dragImageList != 0 && m_dragImages)
        m_dragImages->DragShowNolock(value);
}

Drop::Point TDropTarget::toClient(Drop::Point screen) const
{
    return m_targetControl ? m_targetControl->ScreenToClient(screen) : screen;
}

// A zero m_dragImageList marks no image on show, so a second call, such as Drop after a refused
// entry, does nothing.
void TDropTarget::hideDragImage()
{
    if (m_dragImageList == 0)
        return;
    if (m_dragImages)
        m_dragImages->DragLeave();
    m_dragImageList = 0;
}

// With allowed = COPY|MOVE|LINK (7) and drag types {dtCopy}, the mask leaves 1. OnGetDropEffect
// gets the masked value and whatever it leaves is returned. Otherwise, with 7 left, Shift alone
// gives MOVE, while Shift+Ctrl with LINK masked out falls through to COPY.
Ole::DWORD TDropTarget::ChooseEffect(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD allowed)
{
    Ole::DWORD effect = allowed;
    if (!m_dragtypes.contains(dtCopy))
        effect &= ~Ole::DROPEFFECT_COPY;
    if (!m_dragtypes.contains(dtMove))
        effect &= ~Ole::DROPEFFECT_MOVE;
    if (!m_dragtypes.contains(dtLink))
        effect &= ~Ole::DROPEFFECT_LINK;
    if (OnGetDropEffect) {
        OnGetDropEffect(this, shiftState, point, effect);
        return effect;
    }
    const bool shift = shiftState & Drop::ssShift;
    const bool ctrl = shiftState & Drop::ssCtrl;
    if (shift && ctrl && (effect & Ole::DROPEFFECT_LINK))
        return Ole::DROPEFFECT_LINK;
    if (shift && !ctrl && (effect & Ole::DROPEFFECT_MOVE))
        return Ole::DROPEFFECT_MOVE;
    if (effect & Ole::DROPEFFECT_COPY)
        return Ole::DROPEFFECT_COPY;
    if (effect & Ole::DROPEFFECT_MOVE)
        return Ole::DROPEFFECT_MOVE;
    if (effect & Ole::DROPEFFECT_LINK)
        return Ole::DROPEFFECT_LINK;
    return Ole::DROPEFFECT_NONE;
}

// Each Fire method only calls its event when one is set; a subclass can override it to act on the
// event first.
void TDropTarget::FireEnter(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect)
{
    if (OnEnter)
        OnEnter(this, shiftState, point, effect);
}

void TDropTarget::FireDragOver(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect)
{
    if (OnDragOver)
        OnDragOver(this, shiftState, point, effect);
}

void TDropTarget::FireDrop(Drop::ShiftState shiftState, Drop::Point point, Ole::DWORD &effect)
{
    if (OnDrop)
        OnDrop(this, shiftState, point, effect);
}

void TDropTarget::FireLeave()
{
    if (OnLeave)
        OnLeave(this);
}

Ole::HRESULT TDropTarget::DragEnter(const std::shared_ptr<Ole::IDataObject> &dataObject, Ole::DWORD keyState,
                                    Drop::Point point, Ole::DWORD &effect)
{
    // Clearing first keeps text fetched during an earlier drag from reaching this one.
    ResetData();
    m_dataObject = dataObject;
    const Drop::Point client = toClient(point);
    m_lastPoint = client;
    if (m_showImage && m_dragImages) {
        Drop::Point hotSpot;
        // A zero list means the drag carries no image of ours, and m_dragImageList stays 0.
        if (const std::uintptr_t list = m_dragImages->GetDragImage(hotSpot); list != 0) {
            m_dragImageList = list;
            m_hotSpot = hotSpot;
            m_dragImages->SetDragCursorImage(*m_cursorImageList, 0, m_hotSpot);
            m_dragImages->DragEnter(m_targetControl ? m_targetControl->ClientToWindow(client) : client);
        }
    }
    // The image is already shown at this point, even for a refused format; Drop hides it.
    if (!m_dataObject || !AcceptsFormat()) {
        m_dataObject.reset();
        effect = Ole::DROPEFFECT_NONE;
        return Ole::S_OK;
    }
    // The fetch result is not checked here.
    if (m_getDataOnEnter)
        FetchData();
    const Drop::ShiftState shiftState = Drop::shiftStateOf(keyState);
    effect = ChooseEffect(shiftState, client, effect);
    FireEnter(shiftState, client, effect);
    return Ole::S_OK;
}

// The effect is chosen anew on every move because the keys held can change.
Ole::HRESULT TDropTarget::DragOver(Ole::DWORD keyState, Drop::Point point, Ole::DWORD &effect)
{
    const Drop::Point client = toClient(point);
    if (!m_dataObject) {
        effect = Ole::DROPEFFECT_NONE;
    } else {
        const Drop::ShiftState shiftState = Drop::shiftStateOf(keyState);
        effect = ChooseEffect(shiftState, client, effect);
        FireDragOver(shiftState, client, effect);
    }
    // The image moves only when the point has changed. m_lastPoint is kept even without a data
    // object, so the image still follows the cursor.
    if (m_dragImageList != 0 && m_dragImages && !(client == m_lastPoint))
        m_dragImages->DragMove(m_targetControl ? m_targetControl->ClientToWindow(client) : client);
    m_lastPoint = client;
    return Ole::S_OK;
}

Ole::HRESULT TDropTarget::DragLeave()
{
    // Data and object go before FireLeave, so the leave handler finds no text left.
    ResetData();
    m_dataObject.reset();
    hideDragImage();
    FireLeave();
    return Ole::S_OK;
}

// The parameter is ignored: the object kept since DragEnter is used, so an entry refused there is
// refused here too.
Ole::HRESULT TDropTarget::Drop(const std::shared_ptr<Ole::IDataObject> &, Ole::DWORD keyState,
                               Drop::Point point, Ole::DWORD &effect)
{
    // A refused drag: its image (shown at the entry) goes as well, so no picture of it stays behind.
    hideDragImage();
    if (!m_dataObject) {
        effect = Ole::DROPEFFECT_NONE;
        return Ole::S_OK;
    }
    // The fetched text and the data object go even when the drop handler raises an error.
    struct EndOfDrop {
        TDropTarget *target;
        ~EndOfDrop()
        {
            target->ResetData();
            target->m_dataObject.reset();
        }
    } endOfDrop{this};
    const Drop::Point client = toClient(point);
    const Drop::ShiftState shiftState = Drop::shiftStateOf(keyState);
    effect = ChooseEffect(shiftState, client, effect);
    // With GetDataOnEnter, the text fetched on entry is used as it is. Otherwise it is fetched
    // now, and a failed fetch skips the drop handler and answers DROPEFFECT_NONE.
    if (m_getDataOnEnter || FetchData())
        FireDrop(shiftState, client, effect);
    else
        effect = Ole::DROPEFFECT_NONE;
    return Ole::S_OK;
}

// --- TDropTextTarget ---

bool TDropTextTarget::AcceptsFormat()
{
    return DataObject() && DataObject()->QueryGetData(Ole::kTextFormat) == Ole::S_OK;
}

bool TDropTextTarget::FetchData()
{
    // Non-empty text means it was fetched already, so a drop after an entry fetch does not call
    // GetData twice. An empty text is fetched again each time.
    if (!m_droppedText.empty())
        return true;
    if (!DataObject())
        return false;
    Ole::STGMEDIUM medium;
    if (DataObject()->GetData(Ole::kTextFormat, medium) != Ole::S_OK)
        return false;
    bool fetched = false;
    if (medium.tymed == Ole::TYMED_HGLOBAL) {
        // The copy stops at the first zero byte ("ab\0cd" gives "ab"). When there is none, find
        // returns npos and the whole block is copied.
        m_droppedText.assign(medium.hGlobal, 0, medium.hGlobal.find('\0'));
        fetched = true;
    }
    // The medium is released whether or not its type was usable.
    Ole::ReleaseStgMedium(medium);
    return fetched;
}

void TDropTextTarget::ResetData()
{
    m_droppedText.clear();
}
