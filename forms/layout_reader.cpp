// The layout reader: the class registry, and applying a parsed layout to a
// root component and the components it creates.
#include <map>

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/label.h"
#include "forms/layout.h"
#include "forms/layout_parser.h"
#include "forms/maskedit.h"
#include "forms/radiobutton.h"
#include "forms/statusbar.h"

namespace forms {

namespace {

// Built on first use, so registration works even from another file's static initialisers. The
// transparent comparison lets find take a string_view without building a string.
std::map<std::string, ComponentFactory, std::less<>>& Registry() {
  // Every control class of the forms library, in one place; classes from
  // elsewhere come through RegisterClass.
  static std::map<std::string, ComponentFactory, std::less<>> registry = [] {
    std::map<std::string, ComponentFactory, std::less<>> standard;
    // The null pointer only carries the type, from which T is deduced; it is never dereferenced.
    const auto add = [&standard]<class T>(const char* name, T*) {
      standard[name] = [](TComponent* owner) -> TComponent* { return new T(owner); };
    };
    add("TLabel", static_cast<TLabel*>(nullptr));
    add("TEdit", static_cast<TEdit*>(nullptr));
    add("TButton", static_cast<TButton*>(nullptr));
    add("TBitBtn", static_cast<TBitBtn*>(nullptr));
    add("TRadioButton", static_cast<TRadioButton*>(nullptr));
    add("TStatusBar", static_cast<TStatusBar*>(nullptr));
    add("TMaskEdit", static_cast<TMaskEdit*>(nullptr));
    return standard;
  }();
  return registry;
}

}  // namespace

void RegisterClass(std::string_view className, ComponentFactory factory) {
  // Registry() has put in the standard classes by now, so registering one of their names replaces
  // that entry.
  Registry().insert_or_assign(std::string(className), std::move(factory));
}

TComponent* CreateComponentOfClass(std::string_view className, TComponent* owner) {
  const auto& registry = Registry();
  const auto it = registry.find(className);
  if (it == registry.end()) {
    throw ELayoutError("unknown class " + std::string(className));
  }
  return it->second(owner);
}

// Walks the tree; a friend of TComponent for its Loading() state.
class LayoutReader {
 public:
  LayoutReader(TComponent& root, std::string_view file, const LayoutContext& context)
      : m_root(root), m_file(file), m_context(context) {}

  // Loaded runs only after the whole tree is applied, in creation order, so a component can refer
  // to one that comes later in the text, as a label's FocusControl does.
  void Read(const LayoutObject& tree) {
    if (tree.className != m_root.ClassName()) {
      Fail(tree.line, "the outer object is a " + tree.className + ", not a " +
                          std::string(m_root.ClassName()));
    }
    At(tree.line, [&] { m_root.SetName(FreeRootName(tree.name)); });
    Apply(m_root, tree);
    for (TComponent* component : m_created) {
      try {
        component->Loaded();
      } catch (const ELayoutError& e) {
        // Errors from Loaded bring their own line number, so only the file name is added; going
        // through At would add a second one.
        throw ELayoutError(std::string(m_file) + ":" + e.Message());
      }
    }
  }

 private:
  // A window opened again while an earlier instance lives under the same
  // owner takes the first free name of name, name_1, name_2, ...
  std::string FreeRootName(const std::string& name) const {
    const TComponent* owner = m_root.Owner();
    std::string candidate = name;
    // With frmA and frmA_1 taken by others, the result is frmA_2. A name held by the root itself
    // counts as free, and without an owner the name is used as it stands.
    for (int suffix = 1; owner != nullptr && owner->FindComponent(candidate) != nullptr &&
                         owner->FindComponent(candidate) != &m_root;
         ++suffix) {
      candidate = name + "_" + std::to_string(suffix);
    }
    return candidate;
  }

  [[noreturn]] void Fail(int line, const std::string& why) const {
    throw ELayoutError(std::string(m_file) + ":" + std::to_string(line) + ": " + why);
  }

  // Runs step, giving any error of the forms layer the position line.
  template <class Step>
  void At(int line, const Step& step) const {
    // The step must throw without a position, since one is added here. Fail is therefore called
    // outside At, or its message would carry the file and line twice. Other exception types pass
    // through unchanged.
    try {
      step();
    } catch (const ELayoutError& e) {
      Fail(line, e.Message());
    } catch (const EComponentError& e) {
      Fail(line, e.Message());
    }
  }

  void Apply(TComponent& component, const LayoutObject& object) {
    // Recorded before its children, so Loaded reaches a container before what it contains.
    m_created.push_back(&component);
    component.m_loading = true;
    // All properties are set before the first child is created, wherever they stand in the block.
    // The loading state lasts until the children are done too.
    for (const LayoutProperty& property : object.properties) {
      At(property.line, [&] {
        if (!component.SetProperty(property, m_context)) {
          throw ELayoutError("unknown property " + property.name + " of " +
                             std::string(component.ClassName()));
        }
      });
    }
    for (const LayoutObject& child : object.children) {
      Apply(Create(component, child), child);
    }
    component.m_loading = false;
  }

  TComponent& Create(TComponent& container, const LayoutObject& object) {
    TComponent* component = nullptr;
    At(object.line, [&] {
      // The root owns every component, however deeply nested, so all names can be found through
      // one owner. The enclosing object becomes only the visual parent.
      component = CreateComponentOfClass(object.className, &m_root);
      component->SetName(object.name);
    });
    if (auto* control = dynamic_cast<TControl*>(component)) {
      auto* parent = dynamic_cast<TWinControl*>(&container);
      // A control nested in a TLabel, for example, ends here, because TLabel is a TControl but not
      // a TWinControl.
      if (parent == nullptr) {
        Fail(object.line, std::string(container.ClassName()) + " cannot hold controls");
      }
      control->SetParent(parent);
    }
    return *component;
  }

  TComponent& m_root;
  std::string_view m_file;
  const LayoutContext& m_context;
  std::vector<TComponent*> m_created;
};

void ReadLayout(TComponent& root, std::string_view text, std::string_view file,
                const LayoutContext& context) {
  // The whole text is parsed before the reader touches root, so a syntax error leaves root
  // unchanged.
  LayoutReader(root, file, context).Read(ParseLayout(text, file));
}

}  // namespace forms
