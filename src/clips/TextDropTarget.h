#pragma once

// The text drop target: makes one control a drag-and-drop target for plain text, chooses the effect the
// source is told from the keys held and the effects allowed, and hands the dropped text to its owner. This is
// the platform-free half (the effect rule and the state of one drag); WidgetDropControl feeds it Qt's drag
// events of a widget and everything inside it.

#include "base/AnsiText.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class TextDropTarget
{
public:
    // What a drop does to the dragged data, as the source is told; the values are the bits of a set.
    enum class Effect : unsigned { None = 0, Copy = 1, Move = 2, Link = 4 };
    // The keys and mouse buttons held during a drag.
    enum class Key : unsigned {
        Shift = 1,
        Ctrl = 2,
        Alt = 4,
        LeftButton = 8,
        RightButton = 16,
        MiddleButton = 32
    };

    // A set of effects or keys.
    template <typename Flag> class Set
    {
    public:
        constexpr Set() = default;
        constexpr Set(Flag flag) : m_bits(static_cast<unsigned>(flag)) {}
        constexpr Set(std::initializer_list<Flag> flags)
        {
            for (Flag f : flags)
                m_bits |= static_cast<unsigned>(f);
        }
        constexpr bool contains(Flag flag) const
        {
            return static_cast<unsigned>(flag) != 0 && (m_bits & static_cast<unsigned>(flag)) != 0;
        }
        constexpr bool empty() const { return m_bits == 0; }
        constexpr Set without(Flag flag) const { return fromBits(m_bits & ~static_cast<unsigned>(flag)); }
        constexpr unsigned bits() const { return m_bits; }
        friend constexpr Set operator|(Set a, Set b) { return fromBits(a.m_bits | b.m_bits); }
        friend constexpr bool operator==(Set, Set) = default;

    private:
        static constexpr Set fromBits(unsigned bits)
        {
            Set set;
            set.m_bits = bits;
            return set;
        }
        unsigned m_bits = 0;
    };
    using Effects = Set<Effect>;
    using Keys = Set<Key>;

    struct Point {
        int x = 0;
        int y = 0;
        friend bool operator==(Point, Point) = default;
    };

    // What a drag carries, as the target sees it: whether it offers plain text, and the text itself in the
    // ANSI code page, fetched on request (none when the source fails to deliver it).
    struct DragData {
        bool offersText = false;
        std::function<std::optional<AnsiString>()> fetchText;
    };

    // The control the target is registered on. The platform layer provides it.
    class Control
    {
    public:
        virtual ~Control() = default;
        // The control's name, used in the error texts.
        virtual std::string name() const = 0;
        // Whether the control still exists.
        virtual bool exists() const = 0;
        virtual Point toClient(Point screen) const = 0;
        // Starts or stops delivering the drags over the control to `target`; false when refused.
        virtual bool attach(TextDropTarget &target) = 0;
        virtual bool detach() = 0;
    };

    // Sender, the keys held, the cursor in client coordinates of the control, and the effect the source will
    // be told (the handler may change it).
    using DragHandler = std::function<void(TextDropTarget &sender, Keys keys, Point point, Effect &effect)>;
    using LeaveHandler = std::function<void(TextDropTarget &sender)>;
    // Decides the effect from the effects left after supportedEffects, in place of the built-in rule.
    using EffectChooser =
        std::function<Effect(TextDropTarget &sender, Keys keys, Point point, Effects allowed)>;

    TextDropTarget() = default;
    ~TextDropTarget();
    TextDropTarget(const TextDropTarget &) = delete;
    TextDropTarget &operator=(const TextDropTarget &) = delete;

    // Makes `control` (none: nullptr) the target's control, revoking the one before; raises AppError
    // "Failed to Register <name>" when the control refuses, keeping it recorded but not registered.
    void registerControl(std::shared_ptr<Control> control);
    // Stops the drags; raises AppError "Failed to Unregister <name>" when the control refuses.
    void revokeControl();

    // The effects this target may ever report; none at creation.
    Effects supportedEffects() const { return m_supportedEffects; }
    void setSupportedEffects(Effects effects) { m_supportedEffects = effects; }
    // Fetch the text when the drag enters, not only at the drop; false at creation.
    bool dataOnEnter() const { return m_dataOnEnter; }
    void setDataOnEnter(bool value) { m_dataOnEnter = value; }

    // The text of the drag in progress (up to its first zero byte); empty when nothing is fetched.
    const AnsiString &droppedText() const { return m_droppedText; }

    DragHandler onEnter;
    DragHandler onDragOver;
    LeaveHandler onLeave;
    DragHandler onDrop;
    EffectChooser onChooseEffect;

    bool isRegistered() const { return m_registered; }
    Control *control() const { return m_control.get(); }
    // Whether a text drag is over the target (accepted at its entry, not yet left or dropped).
    bool holdsDrag() const { return m_drag.has_value(); }
    Point lastPoint() const { return m_lastPoint; }

    // The built-in effect rule, or onChooseEffect when it is set.
    Effect chooseEffect(Keys keys, Point point, Effects allowed);

    // The drag over the control, as the control reports it. Points are in screen coordinates, `allowed` is
    // what the source allows; each answers the effect the source is told.
    Effect dragEnter(DragData data, Keys keys, Point screen, Effects allowed);
    Effect dragOver(Keys keys, Point screen, Effects allowed);
    void dragLeave();
    Effect drop(Keys keys, Point screen, Effects allowed);

private:
    bool fetchText();
    Point toClient(Point screen) const;
    void fire(const DragHandler &handler, Keys keys, Point point, Effect &effect);

    Effects m_supportedEffects;
    bool m_dataOnEnter = false;
    bool m_registered = false;
    std::shared_ptr<Control> m_control;
    std::optional<DragData> m_drag;
    AnsiString m_droppedText;
    Point m_lastPoint;
};
