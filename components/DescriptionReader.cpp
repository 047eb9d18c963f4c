#include "components/DescriptionReader.h"

#include <cctype>
#include <functional>
#include <map>

#include "components/Form.h"
#include "runtime/Exceptions.h"
#include "runtime/Strings.h"

namespace components {

namespace {

[[noreturn]] void FailAt(int line, const std::string& reason) {
  throw runtime::EReadError("Window description, line " + std::to_string(line) + ": " + reason);
}

bool IsIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text in single quotes, as messages show a value.
std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('\'');
  out.append(text);
  out.push_back('\'');
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A name, with dots between parts for nested properties (Font.Height).
bool IsDottedName(std::string_view s) {
  if (s.empty()) return false;
  bool partStart = true;
  for (char c : s) {
    if (c == '.') {
      if (partStart) return false;
      partStart = true;
    } else if (partStart ? IsIdentStart(c) : IsIdentChar(c)) {
      partStart = false;
    } else {
      return false;
    }
  }
  return !partStart;
}

PropertyValue ParseValue(std::string_view text, int line) {
  if (text.empty()) FailAt(line, "a property has no value");
  if (text.front() == '\'') {
    std::string out;
    std::size_t i = 1;
    for (;;) {
      if (i >= text.size()) FailAt(line, "a string has no closing quote");
      if (text[i] == '\'') {
        if (i + 1 < text.size() && text[i + 1] == '\'') {
          out += '\'';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      out += text[i++];
    }
    if (i != text.size()) FailAt(line, "unexpected text after a string");
    return out;
  }
  if (text.front() == '[') {
    if (text.back() != ']') FailAt(line, "a set has no closing bracket");
    IdentifierSet set;
    std::string_view inner = Trim(text.substr(1, text.size() - 2));
    while (!inner.empty()) {
      std::size_t comma = inner.find(',');
      std::string_view item = Trim(inner.substr(0, comma));
      if (item.empty() || !IsIdentStart(item.front()) ||
          !std::all_of(item.begin(), item.end(), IsIdentChar))
        FailAt(line, "a set holds something that is not a name");
      set.emplace_back(item);
      if (comma == std::string_view::npos) break;
      inner = Trim(inner.substr(comma + 1));
      if (inner.empty()) FailAt(line, "a set ends with a comma");
    }
    return set;
  }
  if (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front()))) {
    std::size_t i = text.front() == '-' ? 1 : 0;
    if (i == text.size()) FailAt(line, "a number has no digits");
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i])))
        FailAt(line, Quoted(text) + " is not a number");
      value = value * 10 + (text[i] - '0');
      if (value > 0xFFFFFFFFLL) FailAt(line, "the number " + std::string(text) + " is too large");
    }
    return text.front() == '-' ? -value : value;
  }
  if (IsIdentStart(text.front()) && std::all_of(text.begin(), text.end(), IsIdentChar))
    return Identifier{std::string(text)};
  FailAt(line, Quoted(text) + " is not a value");
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  DescriptionObject ParseRoot() {
    std::string_view line;
    if (!NextLine(line)) FailAt(lineNo_, "the description is empty");
    DescriptionObject root = ParseObjectHeader(line);
    ParseBody(root);
    if (NextLine(line)) FailAt(lineNo_, "unexpected text after the last end");
    return root;
  }

 private:
  // The next line that is not blank or a comment.
  bool NextLine(std::string_view& out) {
    while (pos_ < text_.size()) {
      std::size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = Trim(text_.substr(pos_, end - pos_));
      pos_ = end + 1;
      ++lineNo_;
      if (line.empty() || line.starts_with("//")) continue;
      out = line;
      return true;
    }
    return false;
  }

  DescriptionObject ParseObjectHeader(std::string_view line) {
    if (!line.starts_with("object ")) FailAt(lineNo_, "expected 'object Name: Class'");
    std::string_view rest = Trim(line.substr(7));
    std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) FailAt(lineNo_, "expected 'object Name: Class'");
    std::string_view name = Trim(rest.substr(0, colon));
    std::string_view cls = Trim(rest.substr(colon + 1));
    auto isName = [](std::string_view s) {
      return !s.empty() && IsIdentStart(s.front()) && std::all_of(s.begin(), s.end(), IsIdentChar);
    };
    if (!isName(name) || !isName(cls)) FailAt(lineNo_, "expected 'object Name: Class'");
    DescriptionObject object;
    object.name = name;
    object.className = cls;
    object.line = lineNo_;
    return object;
  }

  void ParseBody(DescriptionObject& object) {
    std::string_view line;
    while (NextLine(line)) {
      if (line == "end") return;
      if (line.starts_with("object ")) {
        DescriptionObject child = ParseObjectHeader(line);
        ParseBody(child);
        object.children.push_back(std::move(child));
        object.order.push_back(true);
        continue;
      }
      std::size_t eq = line.find('=');
      if (eq == std::string_view::npos)
        FailAt(lineNo_, "expected 'Name = value', 'object' or 'end'");
      std::string_view name = Trim(line.substr(0, eq));
      if (!IsDottedName(name)) FailAt(lineNo_, Quoted(name) + " is not a property name");
      DescriptionProperty property;
      property.name = name;
      property.line = lineNo_;
      property.value = ParseValue(Trim(line.substr(eq + 1)), lineNo_);
      object.properties.push_back(std::move(property));
      object.order.push_back(false);
    }
    FailAt(lineNo_, "object " + object.name + " has no end");
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
};

class Reader final : public PropertyReader {
 public:
  Reader(const DescriptionProperty& property, const DescriptionObject& object, TForm& form,
         const FormClass& formClass)
      : p_(property), object_(object), form_(form), class_(formClass) {}

  std::int32_t Int() const override {
    const std::int64_t v = Integer();
    if (v < INT32_MIN || v > INT32_MAX) Fail("the integer is out of range");
    return static_cast<std::int32_t>(v);
  }
  bool IsInteger() const override { return std::holds_alternative<std::int64_t>(p_.value); }
  std::int64_t Integer() const override {
    const auto* v = std::get_if<std::int64_t>(&p_.value);
    if (v == nullptr) Fail("expected an integer");
    return *v;
  }
  const std::string& String() const override {
    const auto* v = std::get_if<std::string>(&p_.value);
    if (v == nullptr) Fail("expected a string");
    return *v;
  }
  const std::string& Ident() const override {
    const auto* v = std::get_if<Identifier>(&p_.value);
    if (v == nullptr) Fail("expected a name");
    return v->name;
  }
  bool Bool() const override {
    const std::string& v = Ident();
    if (v == "True") return true;
    if (v == "False") return false;
    Fail("expected True or False");
  }
  const IdentifierSet& Set() const override {
    const auto* v = std::get_if<IdentifierSet>(&p_.value);
    if (v == nullptr) Fail("expected a set");
    return *v;
  }
  TNotifyEvent NotifyHandler() const override {
    if (auto h = class_.NotifyHandler(form_, Ident())) return *h;
    if (class_.KeyPressHandler(form_, Ident()))
      Fail("handler " + Ident() + " takes other arguments");
    Fail("unknown handler " + Ident());
  }
  TKeyPressEvent KeyPressHandler() const override {
    if (auto h = class_.KeyPressHandler(form_, Ident())) return *h;
    if (class_.NotifyHandler(form_, Ident())) Fail("handler " + Ident() + " takes other arguments");
    Fail("unknown handler " + Ident());
  }
  [[noreturn]] void Fail(const std::string& reason) const override {
    FailAt(p_.line, "property " + p_.name + " of " + object_.name + ": " + reason);
  }

 private:
  const DescriptionProperty& p_;
  const DescriptionObject& object_;
  TForm& form_;
  const FormClass& class_;
};

}  // namespace

TColor ColorFromProperty(const PropertyReader& value) {
  static const std::map<std::string, TColor> names = {
      {"clBlack", clBlack},
      {"clRed", clRed},
      {"clWhite", clWhite},
      {"clWindow", clWindow},
      {"clWindowText", clWindowText},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clBtnText", clBtnText},
      {"clBtnHighlight", clBtnHighlight},
  };
  // An integer colour, stored signed or unsigned (-2147483633 and 2147483663 both stand for
  // clBtnFace), or a name.
  if (value.IsInteger()) {
    const std::int64_t v = value.Integer();
    if (v < INT32_MIN || v > std::int64_t{UINT32_MAX}) value.Fail("the colour is out of range");
    return static_cast<TColor>(static_cast<std::uint32_t>(v));
  }
  auto it = names.find(value.Ident());
  if (it == names.end()) value.Fail("unknown colour " + value.Ident());
  return it->second;
}

DescriptionObject ParseDescription(std::string_view text) {
  return Parser(text).ParseRoot();
}

void DescriptionReader::Read(std::string_view text) {
  const DescriptionObject root = ParseDescription(text);
  if (root.className != form_.ClassName())
    FailAt(root.line,
           "the description is of class " + root.className + ", not " + form_.ClassName());
  form_.SetName(root.name);
  ApplyObject(root, form_);
  // Every component ends its loading once the whole description is read.
  for (TComponent* component : loaded_) component->Loaded();
}

void DescriptionReader::ApplyObject(const DescriptionObject& object, TComponent& component) {
  component.BeginLoading();
  loaded_.push_back(&component);
  std::size_t nextProperty = 0, nextChild = 0;
  for (bool isChild : object.order) {
    if (!isChild) {
      const DescriptionProperty& property = object.properties[nextProperty++];
      Reader reader(property, object, form_, class_);
      if (!component.ReadProperty(property.name, reader))
        FailAt(property.line, "unknown property " + property.name + " of " + object.name + " (" +
                                  component.ClassName() + ")");
      continue;
    }
    const DescriptionObject& child = object.children[nextChild++];
    TComponent* created = class_.CreateComponent(child.className, &form_);
    if (created == nullptr)
      FailAt(child.line, "unknown class " + child.className + " of " + child.name);
    created->SetName(child.name);
    if (auto* control = dynamic_cast<TControl*>(created)) {
      // Controls live on the window or on a panel; other controls hold none.
      auto* parent = dynamic_cast<TWinControl*>(&component);
      if (parent == nullptr || !parent->HoldsControls())
        FailAt(child.line, child.name + " is a control but " + object.name + " cannot hold one");
      control->SetParent(parent);
    }
    class_.SetField(form_, child.name, created);
    ApplyObject(child, *created);
  }
}

}  // namespace components
