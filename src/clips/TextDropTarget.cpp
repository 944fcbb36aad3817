/*
 * Keeps the state of one text drag over a registered control and decides the effect the source is
 * told. registerControl and revokeControl attach and detach the Control and keep m_registered in
 * step with it. dragEnter stores the drag's data, dragOver and drop rely on it, and dragLeave or
 * the end of a drop clear it together with any fetched text. The effects allowed are cut to
 * supportedEffects before onChooseEffect or the built-in rule picks one, and the handlers may
 * still change the result.
 */
#include "clips/TextDropTarget.h"

#include "base/AppError.h"

TextDropTarget::~TextDropTarget()
{
    // An AppError from a refused detach is swallowed here; any other exception still leaves the
    // destructor.
    try {
        revokeControl();
    } catch (const AppError &) {
        // A destructor cannot report; the registration goes with the control.
    }
}

void TextDropTarget::registerControl(std::shared_ptr<Control> control)
{
    // The same control again, or null while none is held, changes nothing.
    if (control == m_control)
        return;
    if (m_control)
        revokeControl();
    m_control = std::move(control);
    if (!m_control)
        return;
    // When attach refuses, the control stays in m_control while m_registered stays false, so a
    // later revoke does not try to detach it.
    if (!m_control->attach(*this))
        throw AppError("Failed to Register " + m_control->name());
    m_registered = true;
}

void TextDropTarget::revokeControl()
{
    // Only a registration that exists is revoked: one that was refused has nothing to take back.
    const bool wasRegistered = m_registered;
    m_registered = false;
    if (!m_control)
        return;
    // A control that no longer exists is not asked to detach; it is simply let go.
    if (wasRegistered && m_control->exists() && !m_control->detach()) {
        // Still registered: a later revocation tries again.
        m_registered = true;
        throw AppError("Failed to Unregister " + m_control->name());
    }
    m_control.reset();
}

TextDropTarget::Effect TextDropTarget::chooseEffect(Keys keys, Point point, Effects allowed)
{
    Effects effects = allowed;
    // Unsupported effects are removed first. With no effects supported (the default) the set is
    // empty and the rule gives None.
    for (Effect e : {Effect::Copy, Effect::Move, Effect::Link}) {
        if (!m_supportedEffects.contains(e))
            effects = effects.without(e);
    }
    if (onChooseEffect)
        return onChooseEffect(*this, keys, point, effects);
    // Alt and the mouse buttons play no part.
    const bool shift = keys.contains(Key::Shift);
    const bool ctrl = keys.contains(Key::Ctrl);
    // Example: Shift with Ctrl and Copy | Link allowed gives Link; Shift alone with Copy | Move
    // gives Move; Ctrl alone with only Move allowed falls through to Move.
    if (shift && ctrl && effects.contains(Effect::Link))
        return Effect::Link;
    if (shift && !ctrl && effects.contains(Effect::Move))
        return Effect::Move;
    for (Effect e : {Effect::Copy, Effect::Move, Effect::Link}) {
        if (effects.contains(e))
            return e;
    }
    return Effect::None;
}

TextDropTarget::Point TextDropTarget::toClient(Point screen) const
{
    return m_control ? m_control->toClient(screen) : screen;
}

void TextDropTarget::fire(const DragHandler &handler, Keys keys, Point point, Effect &effect)
{
    if (handler)
        handler(*this, keys, point, effect);
}

bool TextDropTarget::fetchText()
{
    // A text already fetched is reused; an empty one is fetched again.
    if (!m_droppedText.empty())
        return true;
    if (!m_drag || !m_drag->fetchText)
        return false;
    const std::optional<AnsiString> text = m_drag->fetchText();
    if (!text)
        return false;
    // Plain text ends at its first zero byte.
    m_droppedText.assign(*text, 0, text->find('\0'));
    return true;
}

TextDropTarget::Effect TextDropTarget::dragEnter(DragData data, Keys keys, Point screen, Effects allowed)
{
    // The previous drag is cleared even when the new one is refused for offering no text.
    m_droppedText.clear();
    m_drag.reset();
    const Point client = toClient(screen);
    // lastPoint follows the cursor even over a refused drag.
    m_lastPoint = client;
    if (!data.offersText)
        return Effect::None;
    m_drag = std::move(data);
    if (m_dataOnEnter)
        fetchText(); // a failure shows at the drop as an empty text
    Effect effect = chooseEffect(keys, client, allowed);
    fire(onEnter, keys, client, effect);
    return effect;
}

TextDropTarget::Effect TextDropTarget::dragOver(Keys keys, Point screen, Effects allowed)
{
    const Point client = toClient(screen);
    m_lastPoint = client;
    // With no accepted drag, the answer is None and onDragOver is not called.
    if (!m_drag)
        return Effect::None;
    Effect effect = chooseEffect(keys, client, allowed);
    fire(onDragOver, keys, client, effect);
    return effect;
}

void TextDropTarget::dragLeave()
{
    m_droppedText.clear();
    m_drag.reset();
    if (onLeave)
        onLeave(*this);
}

TextDropTarget::Effect TextDropTarget::drop(Keys keys, Point screen, Effects allowed)
{
    // No accepted drag: nothing is dropped and onDrop is not called.
    if (!m_drag)
        return Effect::None;
    // The text and the drag go even when the drop handler raises an error.
    struct EndOfDrop {
        TextDropTarget *target;
        ~EndOfDrop()
        {
            target->m_droppedText.clear();
            target->m_drag.reset();
        }
    } endOfDrop{this};
    const Point client = toClient(screen);
    Effect effect = chooseEffect(keys, client, allowed);
    // With dataOnEnter the fetch was tried at the enter, and onDrop fires even if it failed.
    // Otherwise a failed fetch now gives None without calling onDrop.
    if (m_dataOnEnter || fetchText())
        fire(onDrop, keys, client, effect);
    else
        effect = Effect::None;
    return effect;
}
