// The object model under every control: TObject, owned components, event types.
//
// Simple data without side effects (Name, Tag, Cursor, the On... events) are public members;
// everything whose change must repaint, re-layout or notify goes through a Set... method.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent;
class TControl;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;
// Key is a Unicode code point (Enter is 13); a handler sets it to 0 to swallow it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// Screen cursor numbers (see TScreen): 0 = the control's parent decides / the default arrow.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A component owns the components created with it as owner and frees them (last created
// first) when it is freed. Free() runs BeforeDestruction (OnDestroy of forms) first, which a
// plain delete cannot do once a derived destructor has run.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    // In creation order.
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }

    std::string Name;
    int Tag = 0;

    // Called by Free before the destructor chain starts; derived classes may still be used here.
    virtual void BeforeDestruction() {}

    // Frees a component (nullptr is fine): BeforeDestruction, then delete.
    static void Free(TComponent* component);

protected:
    // Frees every owned component, last created first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
};

// The platform's error for an invalid request (what the original class library raises).
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
