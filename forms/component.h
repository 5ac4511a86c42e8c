// The root of the component model: TObject, the notify event, and
// TComponent with its Name, Tag and an Owner that destroys what it owns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class LayoutContext;
struct LayoutProperty;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name as layouts spell it ("TEdit", "TfrmDMCC"). Never throws.
  virtual std::string_view ClassName() const { return "TObject"; }
};

// An event handler; Sender is the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  // Appends the new component to owner's list (owner may be null).
  explicit TComponent(TComponent* owner);
  // Destroys every component it still owns, newest first, then leaves its
  // owner's list.
  ~TComponent() override;

  std::string_view ClassName() const override { return "TComponent"; }

  const std::string& Name() const { return m_name; }
  // Names are compared without regard to ASCII case. Throws EComponentError
  // when another component of the same owner already has the name. An empty
  // name is always accepted.
  void SetName(std::string_view name);

  std::intptr_t Tag() const { return m_tag; }
  void SetTag(std::intptr_t tag) { m_tag = tag; }

  TComponent* Owner() const { return m_owner; }

  // The owned components in creation order. Components(i) throws
  // std::out_of_range for an index outside 0..ComponentCount()-1.
  int ComponentCount() const { return static_cast<int>(m_components.size()); }
  TComponent* Components(int index) const;

  // The owned component with that name (ASCII case ignored), or null.
  // Never throws.
  TComponent* FindComponent(std::string_view name) const;

  // Destroys every owned component, newest first. Never throws (a throwing
  // destructor terminates, as for any destructor).
  void DestroyComponents();

  // Sets one property read from a layout. Returns false when this class has
  // no property of that name; throws ELayoutError when the value does not
  // fit the property. Subclasses handle their own names and defer to their
  // base for the rest.
  virtual bool SetProperty(const LayoutProperty& property, const LayoutContext& context);

  // Runs once after a whole layout has been read, for every component it
  // created, in creation order. The default does nothing.
  virtual void Loaded() {}

  // True while a layout reader is setting this component's properties.
  bool Loading() const { return m_loading; }

 protected:
  // Called when an owned component leaves (it is being destroyed, so only
  // its address may be used). The default does nothing.
  virtual void ComponentRemoved(TComponent* /*component*/) noexcept {}

 private:
  friend class LayoutReader;

  void Insert(TComponent* component);
  void Remove(TComponent* component) noexcept;

  std::string m_name;
  std::intptr_t m_tag = 0;
  bool m_loading = false;
  TComponent* m_owner = nullptr;
  std::vector<TComponent*> m_components;
};

}  // namespace forms
