#include "components/Component.h"

#include <algorithm>

#include "components/StoredProperties.h"

namespace components {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

Backend* TComponent::HostBackend() const {
  return owner_ != nullptr ? owner_->HostBackend() : nullptr;
}

bool TComponent::ReadProperty(const std::string& name, const PropertyReader& value) {
  static const PropertyTable<TComponent> properties{
      {"Name", [](TComponent& c, const PropertyReader& v) { c.SetName(v.String()); }},
  };
  return properties.Apply(*this, name, value);
}

}  // namespace components
