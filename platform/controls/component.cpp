/*
 * Keeps the owner's list and each component's back pointer in step, so a component is freed once,
 * whether its owner goes first or it is deleted alone.
 */
#include "platform/controls/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_ != nullptr) {
        owner_->InsertComponent(this);
    }
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void TComponent::Free(TComponent* component)
{
    if (component == nullptr) {
        return;
    }
    component->BeforeDestruction();
    delete component;
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Already off the list, so its destructor must not search the owner again. The loop
        // rereads the list because destructors may change it.
        last->owner_ = nullptr;
        Free(last);
    }
}

void TComponent::InsertComponent(TComponent* component) { components_.push_back(component); }

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        components_.erase(it);
    }
}
