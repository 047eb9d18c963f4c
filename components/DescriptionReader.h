// Reads a window description into a form: creates each component by class name, sets the form's
// field of the same name, applies the stored properties in their order, and binds each event to
// the handler it names at the moment its property is read.
//
// The text lists nested objects:
//   object Form1: TForm1
//     Caption = 'Form1'           (strings in single quotes, '' for a quote)
//     Width = 700                 (integers)
//     Color = clBtnFace           (identifiers, True and False among them)
//     Font.Style = []             (sets of identifiers)
//     object Panel1: TPanel
//       ...
//     end
//   end
// Lines starting with // are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/Component.h"
#include "components/Graphics.h"
#include "components/StoredProperties.h"

namespace components {

class TForm;
class FormClass;

struct DescriptionProperty {
  std::string name;
  PropertyValue value;
  int line = 0;
};

struct DescriptionObject {
  std::string name;
  std::string className;
  int line = 0;
  // Properties and child objects, in the order they stand.
  std::vector<DescriptionProperty> properties;
  std::vector<DescriptionObject> children;
  // For each entry of properties and children in text order: true for a child object.
  std::vector<bool> order;
};

// A colour given by name (clBtnFace, clRed, ...) or as an integer.
TColor ColorFromProperty(const PropertyReader& value);

// Parses the text into a tree; raises EReadError naming the line and what is wrong.
DescriptionObject ParseDescription(std::string_view text);

class DescriptionReader {
 public:
  DescriptionReader(TForm& form, const FormClass& formClass) : form_(form), class_(formClass) {}
  void Read(std::string_view text);

 private:
  void ApplyObject(const DescriptionObject& object, TComponent& component);

  TForm& form_;
  const FormClass& class_;
  std::vector<TComponent*> loaded_;
};

}  // namespace components
