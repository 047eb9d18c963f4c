// Objects, components with ownership, and the event types their handlers have.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace components {

class Backend;
class PropertyReader;

class TObject {
 public:
  virtual ~TObject() = default;
  virtual const char* ClassName() const = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::vector<TComponent*>& Components() const { return components_; }
  // True while the window description is read into this component.
  bool Loading() const { return loading_; }
  // The backend that realises this component: its owner's, up to the application that owns the
  // forms. nullptr for a component that no application owns.
  virtual Backend* HostBackend() const;

  // Applies one stored property; false if this class has no property of that name.
  virtual bool ReadProperty(const std::string& name, const PropertyReader& value);
  void BeginLoading() { loading_ = true; }
  // Called once all stored properties of the component are applied.
  virtual void Loaded() { loading_ = false; }

 protected:
  // Frees the owned components, the last created first. A class whose owned components refer
  // back to it calls this first in its own destructor.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
  bool loading_ = false;
};

}  // namespace components
