// What a form class tells the description reader, and the table that says it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "components/Component.h"
#include "components/StoredProperties.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace components {

class TForm;

// What a form class tells the description reader: the component classes its description may
// create, its fields for components and its handlers, each by name.
class FormClass {
 public:
  virtual ~FormClass() = default;
  // A new component of the class of that name, owned by owner; nullptr for a class the form
  // class does not know.
  virtual TComponent* CreateComponent(const std::string& className, TComponent* owner) const = 0;
  // Sets the field of that name to the component; false if the class has no such field. Raises
  // EReadError when the field holds another class of component.
  virtual bool SetField(TForm& form, const std::string& name, TComponent* component) const = 0;
  virtual std::optional<TNotifyEvent> NotifyHandler(TForm& form, const std::string& name) const = 0;
  virtual std::optional<TKeyPressEvent> KeyPressHandler(TForm& form,
                                                        const std::string& name) const = 0;
};

// The table of one form class F, filled with Field(...), Class<C>() and Handler(...) calls. Each
// field's class is a class the description may create, under the name the class gives itself
// (C::kClassName); Class<C>() adds one that no field holds.
template <class F>
class FormClassTable final : public FormClass {
 public:
  using NotifyMethod = void (F::*)(TObject*);
  using KeyPressMethod = void (F::*)(TObject*, char&);

  template <class C>
  FormClassTable& Class() {
    classes_[C::kClassName] = [](TComponent* owner) -> TComponent* { return new C(owner); };
    return *this;
  }
  template <class C>
  FormClassTable& Field(const std::string& name, C* F::*member) {
    Class<C>();
    fields_[name] = [member, name](F& form, TComponent* component) {
      C* typed = dynamic_cast<C*>(component);
      if (typed == nullptr)
        throw runtime::EReadError("Field " + name + " of class " + form.ClassName() +
                                  " does not hold a " + component->ClassName());
      form.*member = typed;
    };
    return *this;
  }
  FormClassTable& Handler(const std::string& name, NotifyMethod method) {
    notify_[name] = method;
    return *this;
  }
  FormClassTable& Handler(const std::string& name, KeyPressMethod method) {
    keyPress_[name] = method;
    return *this;
  }

  TComponent* CreateComponent(const std::string& className, TComponent* owner) const override {
    const auto it = classes_.find(className);
    return it != classes_.end() ? it->second(owner) : nullptr;
  }
  bool SetField(TForm& form, const std::string& name, TComponent* component) const override {
    auto it = fields_.find(name);
    if (it == fields_.end()) return false;
    it->second(static_cast<F&>(form), component);
    return true;
  }
  std::optional<TNotifyEvent> NotifyHandler(TForm& form, const std::string& name) const override {
    auto it = notify_.find(name);
    if (it == notify_.end()) return std::nullopt;
    F* self = &static_cast<F&>(form);
    NotifyMethod method = it->second;
    return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
  }
  std::optional<TKeyPressEvent> KeyPressHandler(TForm& form,
                                                const std::string& name) const override {
    auto it = keyPress_.find(name);
    if (it == keyPress_.end()) return std::nullopt;
    F* self = &static_cast<F&>(form);
    KeyPressMethod method = it->second;
    return TKeyPressEvent(
        [self, method](TObject* sender, char& key) { (self->*method)(sender, key); });
  }

 private:
  std::map<std::string, TComponent* (*)(TComponent*)> classes_;
  std::map<std::string, std::function<void(F&, TComponent*)>> fields_;
  std::map<std::string, NotifyMethod> notify_;
  std::map<std::string, KeyPressMethod> keyPress_;
};

}  // namespace components
