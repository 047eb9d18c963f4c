#include <gtest/gtest.h>

#include "backends/kit/ControlCharacters.h"

namespace {

using kit::FieldAction;

TEST(ControlCharacters, CtrlWithALetterTypesItsControlCharacter) {
  struct Case {
    char letter;
    char32_t typed;
    FieldAction action;
  };
  const Case cases[] = {
      {'A', 0x01, FieldAction::SelectAll}, {'c', 0x03, FieldAction::Copy},
      {'V', 0x16, FieldAction::Paste},     {'x', 0x18, FieldAction::Cut},
      {'Z', 0x1A, FieldAction::Undo},      {'H', 0x08, FieldAction::EraseBack},
      {'M', 0x0D, FieldAction::Enter},     {'B', 0x02, FieldAction::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::ControlCharacterOf(c.letter), c.typed) << c.letter;
    EXPECT_TRUE(kit::IsControlCharacter(c.typed)) << c.letter;
    EXPECT_EQ(kit::ActionOfControlCharacter(c.typed), c.action) << c.letter;
  }
  EXPECT_EQ(kit::ControlCharacterOf('5'), 0u);
  EXPECT_EQ(kit::ControlCharacterOf('['), 0u);
}

TEST(ControlCharacters, OnlyControlCharactersHaveAnAction) {
  int withAction = 0;
  for (char32_t c = 0; c < 0x110000; c += (c < 0x200 ? 1 : 0x101)) {
    if (kit::ActionOfControlCharacter(c) == FieldAction::None) continue;
    ++withAction;
    EXPECT_TRUE(kit::IsControlCharacter(c)) << static_cast<unsigned>(c);
  }
  // Backspace, Enter, Escape and the five of Ctrl with A, C, V, X and Z.
  EXPECT_EQ(withAction, 8);
  for (char32_t c : {char32_t(' '), char32_t('~'), char32_t(0x80), char32_t(0xA0)})
    EXPECT_FALSE(kit::IsControlCharacter(c)) << static_cast<unsigned>(c);
  EXPECT_TRUE(kit::IsControlCharacter(0x7F));
  EXPECT_EQ(kit::ActionOfControlCharacter(0x7F), FieldAction::None);
}

}  // namespace
