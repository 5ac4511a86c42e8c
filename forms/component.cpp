// TComponent: ownership, names and lookup.
#include "forms/component.h"

#include <algorithm>
#include <stdexcept>

#include "forms/exceptions.h"
#include "forms/layout.h"

namespace forms {

namespace {

// Ignores case for A to Z only, whatever the locale: "Button1" matches "BUTTON1", while all other
// bytes must be equal.
bool SameName(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lowerA = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + ('a' - 'A') : a[i];
    const auto lowerB = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + ('a' - 'A') : b[i];
    if (lowerA != lowerB) {
      return false;
    }
  }
  return true;
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) {
    owner->Insert(this);
  }
}

TComponent::~TComponent() {
  // By now a ComponentRemoved call on this object reaches only TComponent's version. A derived
  // class that must see these removals calls DestroyComponents in its own destructor, as
  // TApplication does.
  DestroyComponents();
  if (m_owner != nullptr) {
    m_owner->Remove(this);
  }
}

void TComponent::SetName(std::string_view name) {
  // Empty names skip the check, so unnamed siblings can coexist. Finding itself is allowed, which
  // lets a component change just the case of its name. On a clash the old name stays.
  if (!name.empty() && m_owner != nullptr) {
    const TComponent* other = m_owner->FindComponent(name);
    if (other != nullptr && other != this) {
      throw EComponentError("A component named " + std::string(name) + " already exists");
    }
  }
  m_name = std::string(name);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw std::out_of_range("component index out of range");
  }
  return m_components[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Without this, an empty search would match the first unnamed component.
  if (name.empty()) {
    return nullptr;
  }
  for (TComponent* component : m_components) {
    if (SameName(component->m_name, name)) {
      return component;
    }
  }
  return nullptr;
}

void TComponent::DestroyComponents() {
  // Each destructor removes its component from m_components.
  while (!m_components.empty()) {
    // Newest first, so a component goes before those inserted ahead of it.
    delete m_components.back();
  }
}

bool TComponent::SetProperty(const LayoutProperty& property, const LayoutContext& /*context*/) {
  if (property.name == "Tag") {
    SetTag(static_cast<std::intptr_t>(property.value.AsInteger()));
    return true;
  }
  return false;
}

void TComponent::Insert(TComponent* component) {
  m_components.push_back(component);
  component->m_owner = this;
}

void TComponent::Remove(TComponent* component) noexcept {
  const auto it = std::find(m_components.begin(), m_components.end(), component);
  if (it != m_components.end()) {
    m_components.erase(it);
  }
  // The owner is cleared before the hook runs. When called from ~TComponent, the component's
  // derived parts are already gone, so overrides should only compare its address.
  component->m_owner = nullptr;
  ComponentRemoved(component);
}

}  // namespace forms
