// The values a window description stores, what a component sees of the reader while one of its
// properties is applied, and each class's table of property setters.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "components/Component.h"

namespace components {

// One stored property value of a window description.
struct Identifier {
  std::string name;
  friend bool operator==(const Identifier&, const Identifier&) = default;
};
using IdentifierSet = std::vector<std::string>;
using PropertyValue = std::variant<std::int64_t, std::string, Identifier, IdentifierSet>;

// What a component sees of the reader while one of its properties is applied.
class PropertyReader {
 public:
  virtual ~PropertyReader() = default;
  // The value's accessors raise EReadError naming the property and its place when the kind differs.
  virtual std::int32_t Int() const = 0;
  // Whether the value is an integer (of any size the description can store); Integer() gives it.
  virtual bool IsInteger() const = 0;
  virtual std::int64_t Integer() const = 0;
  virtual const std::string& String() const = 0;
  virtual const std::string& Ident() const = 0;
  virtual bool Bool() const = 0;
  virtual const IdentifierSet& Set() const = 0;
  // The handler of the form class named by the value.
  virtual TNotifyEvent NotifyHandler() const = 0;
  virtual TKeyPressEvent KeyPressHandler() const = 0;
  // Raises EReadError naming the property, its place and the reason.
  [[noreturn]] virtual void Fail(const std::string& reason) const = 0;
};

// An enumeration value stored by name; raises EReadError for a name not in the list.
template <class E>
E ReadEnum(const PropertyReader& value, std::initializer_list<std::pair<const char*, E>> names,
           const char* what) {
  const std::string& ident = value.Ident();
  for (const auto& [name, e] : names)
    if (ident == name) return e;
  value.Fail(std::string("unknown ") + what + " " + ident);
  return names.begin()->second;  // not reached: Fail raises
}

// A class's own stored properties, each name with the setter that applies its value. A class
// keeps one table for the properties it adds; its ReadProperty asks the table first and then
// its base class.
template <class C>
class PropertyTable {
 public:
  using Setter = void (*)(C& component, const PropertyReader& value);
  PropertyTable(std::initializer_list<std::pair<const char*, Setter>> setters) {
    for (const auto& [name, setter] : setters) setters_.emplace(name, setter);
  }
  // Applies the property when the class has one of that name.
  bool Apply(C& component, const std::string& name, const PropertyReader& value) const {
    const auto it = setters_.find(name);
    if (it == setters_.end()) return false;
    it->second(component, value);
    return true;
  }

 private:
  std::map<std::string, Setter, std::less<>> setters_;
};

}  // namespace components
